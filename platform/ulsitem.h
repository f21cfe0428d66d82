// SPDX-License-Identifier: MIT
/* The locale items: one row per item number.
   X(number, constant, category, host item, kind, keyword, index)
   - host item: glibc's nl_langinfo item.
   - kind: how the host hands the value back: text; list (zero-separated texts, shown
     joined by ";"); byte_array (a grouping, shown as numbers joined by ";"); byte (a signed
     byte); word (an integer carried in the pointer itself).
   - keyword and index: the name that `locale -k` prints the item under and, for an item
     that is one element of a ";"-separated value, its position there (-1: the whole value). */
#ifndef ULSITEM_H
#define ULSITEM_H

#include <stdint.h>

// Gives every locale item a stable number and ties it to the glibc query that fetches it, the way
// to read the result and the name it is printed under. A single table holds all of this, and each
// use expands it with a macro that picks the columns it needs; here that happens twice, for the
// named constants and for their count. An item number has this fixed 32-bit type and is separate
// from glibc's own nl_langinfo number, which stands in the fourth column, so the two must not be
// swapped. Valid item numbers run from 1 to loci_item_count, with no gaps.
typedef int32_t LocaleItem;

// Add a new item as the next number after the last row, since callers may hold the existing
// numbers. Rows that share a keyword stand together in index order, so an item's number is the
// first one's plus the index: LOCI_sMonthName12 is 28 + 11 = 39. The kind must agree with what
// glibc returns for the host item: a word row such as LOCI_iPaperHeight read as text would take a
// number for an address, and a list row read as text would stop at the first zero. A // comment
// inside the table would swallow the rows after it, because the backslashes join the lines first.
#define LOCI_ITEMS(X)                                                                                        \
  X(1, LOCI_sCodeset, LC_CTYPE, CODESET, text, "charmap", -1)                                                \
  X(2, LOCI_sAbbrevDayName1, LC_TIME, ABDAY_1, text, "abday", 0)                                             \
  X(3, LOCI_sAbbrevDayName2, LC_TIME, ABDAY_2, text, "abday", 1)                                             \
  X(4, LOCI_sAbbrevDayName3, LC_TIME, ABDAY_3, text, "abday", 2)                                             \
  X(5, LOCI_sAbbrevDayName4, LC_TIME, ABDAY_4, text, "abday", 3)                                             \
  X(6, LOCI_sAbbrevDayName5, LC_TIME, ABDAY_5, text, "abday", 4)                                             \
  X(7, LOCI_sAbbrevDayName6, LC_TIME, ABDAY_6, text, "abday", 5)                                             \
  X(8, LOCI_sAbbrevDayName7, LC_TIME, ABDAY_7, text, "abday", 6)                                             \
  X(9, LOCI_sDayName1, LC_TIME, DAY_1, text, "day", 0)                                                       \
  X(10, LOCI_sDayName2, LC_TIME, DAY_2, text, "day", 1)                                                      \
  X(11, LOCI_sDayName3, LC_TIME, DAY_3, text, "day", 2)                                                      \
  X(12, LOCI_sDayName4, LC_TIME, DAY_4, text, "day", 3)                                                      \
  X(13, LOCI_sDayName5, LC_TIME, DAY_5, text, "day", 4)                                                      \
  X(14, LOCI_sDayName6, LC_TIME, DAY_6, text, "day", 5)                                                      \
  X(15, LOCI_sDayName7, LC_TIME, DAY_7, text, "day", 6)                                                      \
  X(16, LOCI_sAbbrevMonthName1, LC_TIME, ABMON_1, text, "abmon", 0)                                          \
  X(17, LOCI_sAbbrevMonthName2, LC_TIME, ABMON_2, text, "abmon", 1)                                          \
  X(18, LOCI_sAbbrevMonthName3, LC_TIME, ABMON_3, text, "abmon", 2)                                          \
  X(19, LOCI_sAbbrevMonthName4, LC_TIME, ABMON_4, text, "abmon", 3)                                          \
  X(20, LOCI_sAbbrevMonthName5, LC_TIME, ABMON_5, text, "abmon", 4)                                          \
  X(21, LOCI_sAbbrevMonthName6, LC_TIME, ABMON_6, text, "abmon", 5)                                          \
  X(22, LOCI_sAbbrevMonthName7, LC_TIME, ABMON_7, text, "abmon", 6)                                          \
  X(23, LOCI_sAbbrevMonthName8, LC_TIME, ABMON_8, text, "abmon", 7)                                          \
  X(24, LOCI_sAbbrevMonthName9, LC_TIME, ABMON_9, text, "abmon", 8)                                          \
  X(25, LOCI_sAbbrevMonthName10, LC_TIME, ABMON_10, text, "abmon", 9)                                        \
  X(26, LOCI_sAbbrevMonthName11, LC_TIME, ABMON_11, text, "abmon", 10)                                       \
  X(27, LOCI_sAbbrevMonthName12, LC_TIME, ABMON_12, text, "abmon", 11)                                       \
  X(28, LOCI_sMonthName1, LC_TIME, MON_1, text, "mon", 0)                                                    \
  X(29, LOCI_sMonthName2, LC_TIME, MON_2, text, "mon", 1)                                                    \
  X(30, LOCI_sMonthName3, LC_TIME, MON_3, text, "mon", 2)                                                    \
  X(31, LOCI_sMonthName4, LC_TIME, MON_4, text, "mon", 3)                                                    \
  X(32, LOCI_sMonthName5, LC_TIME, MON_5, text, "mon", 4)                                                    \
  X(33, LOCI_sMonthName6, LC_TIME, MON_6, text, "mon", 5)                                                    \
  X(34, LOCI_sMonthName7, LC_TIME, MON_7, text, "mon", 6)                                                    \
  X(35, LOCI_sMonthName8, LC_TIME, MON_8, text, "mon", 7)                                                    \
  X(36, LOCI_sMonthName9, LC_TIME, MON_9, text, "mon", 8)                                                    \
  X(37, LOCI_sMonthName10, LC_TIME, MON_10, text, "mon", 9)                                                  \
  X(38, LOCI_sMonthName11, LC_TIME, MON_11, text, "mon", 10)                                                 \
  X(39, LOCI_sMonthName12, LC_TIME, MON_12, text, "mon", 11)                                                 \
  X(40, LOCI_sAm, LC_TIME, AM_STR, text, "am_pm", 0)                                                         \
  X(41, LOCI_sPm, LC_TIME, PM_STR, text, "am_pm", 1)                                                         \
  X(42, LOCI_sDateTimeFormat, LC_TIME, D_T_FMT, text, "d_t_fmt", -1)                                         \
  X(43, LOCI_sDateFormat, LC_TIME, D_FMT, text, "d_fmt", -1)                                                 \
  X(44, LOCI_sTimeFormat, LC_TIME, T_FMT, text, "t_fmt", -1)                                                 \
  X(45, LOCI_sTimeFormatAmPm, LC_TIME, T_FMT_AMPM, text, "t_fmt_ampm", -1)                                   \
  X(46, LOCI_sEra, LC_TIME, ERA, list, "era", -1)                                                            \
  X(47, LOCI_sEraDateFormat, LC_TIME, ERA_D_FMT, text, "era_d_fmt", -1)                                      \
  X(48, LOCI_sAltDigits, LC_TIME, ALT_DIGITS, list, "alt_digits", -1)                                        \
  X(49, LOCI_sEraDateTimeFormat, LC_TIME, ERA_D_T_FMT, text, "era_d_t_fmt", -1)                              \
  X(50, LOCI_sEraTimeFormat, LC_TIME, ERA_T_FMT, text, "era_t_fmt", -1)                                      \
  X(51, LOCI_iWeekDays, LC_TIME, _NL_TIME_WEEK_NDAYS, byte, "week-ndays", -1)                                \
  X(52, LOCI_iWeekFirstDay, LC_TIME, _NL_TIME_WEEK_1STDAY, word, "week-1stday", -1)                          \
  X(53, LOCI_iWeekFirstWeek, LC_TIME, _NL_TIME_WEEK_1STWEEK, byte, "week-1stweek", -1)                       \
  X(54, LOCI_iFirstWeekday, LC_TIME, _NL_TIME_FIRST_WEEKDAY, byte, "first_weekday", -1)                      \
  X(55, LOCI_iFirstWorkday, LC_TIME, _NL_TIME_FIRST_WORKDAY, byte, "first_workday", -1)                      \
  X(56, LOCI_iCalendarDirection, LC_TIME, _NL_TIME_CAL_DIRECTION, byte, "cal_direction", -1)                 \
  X(57, LOCI_sTimezone, LC_TIME, _NL_TIME_TIMEZONE, text, "timezone", -1)                                    \
  X(58, LOCI_sDateFormatLong, LC_TIME, _DATE_FMT, text, "date_fmt", -1)                                      \
  X(59, LOCI_sAltMonthName1, LC_TIME, ALTMON_1, text, "alt_mon", 0)                                          \
  X(60, LOCI_sAltMonthName2, LC_TIME, ALTMON_2, text, "alt_mon", 1)                                          \
  X(61, LOCI_sAltMonthName3, LC_TIME, ALTMON_3, text, "alt_mon", 2)                                          \
  X(62, LOCI_sAltMonthName4, LC_TIME, ALTMON_4, text, "alt_mon", 3)                                          \
  X(63, LOCI_sAltMonthName5, LC_TIME, ALTMON_5, text, "alt_mon", 4)                                          \
  X(64, LOCI_sAltMonthName6, LC_TIME, ALTMON_6, text, "alt_mon", 5)                                          \
  X(65, LOCI_sAltMonthName7, LC_TIME, ALTMON_7, text, "alt_mon", 6)                                          \
  X(66, LOCI_sAltMonthName8, LC_TIME, ALTMON_8, text, "alt_mon", 7)                                          \
  X(67, LOCI_sAltMonthName9, LC_TIME, ALTMON_9, text, "alt_mon", 8)                                          \
  X(68, LOCI_sAltMonthName10, LC_TIME, ALTMON_10, text, "alt_mon", 9)                                        \
  X(69, LOCI_sAltMonthName11, LC_TIME, ALTMON_11, text, "alt_mon", 10)                                       \
  X(70, LOCI_sAltMonthName12, LC_TIME, ALTMON_12, text, "alt_mon", 11)                                       \
  X(71, LOCI_sDecimal, LC_NUMERIC, RADIXCHAR, text, "decimal_point", -1)                                     \
  X(72, LOCI_sThousand, LC_NUMERIC, THOUSEP, text, "thousands_sep", -1)                                      \
  X(73, LOCI_sGrouping, LC_NUMERIC, GROUPING, byte_array, "grouping", -1)                                    \
  X(74, LOCI_sIntlCurrency, LC_MONETARY, INT_CURR_SYMBOL, text, "int_curr_symbol", -1)                       \
  X(75, LOCI_sCurrency, LC_MONETARY, CURRENCY_SYMBOL, text, "currency_symbol", -1)                           \
  X(76, LOCI_sMonDecimal, LC_MONETARY, MON_DECIMAL_POINT, text, "mon_decimal_point", -1)                     \
  X(77, LOCI_sMonThousand, LC_MONETARY, MON_THOUSANDS_SEP, text, "mon_thousands_sep", -1)                    \
  X(78, LOCI_sMonGrouping, LC_MONETARY, MON_GROUPING, byte_array, "mon_grouping", -1)                        \
  X(79, LOCI_sPositiveSign, LC_MONETARY, POSITIVE_SIGN, text, "positive_sign", -1)                           \
  X(80, LOCI_sNegativeSign, LC_MONETARY, NEGATIVE_SIGN, text, "negative_sign", -1)                           \
  X(81, LOCI_iIntlFracDigits, LC_MONETARY, INT_FRAC_DIGITS, byte, "int_frac_digits", -1)                     \
  X(82, LOCI_iFracDigits, LC_MONETARY, FRAC_DIGITS, byte, "frac_digits", -1)                                 \
  X(83, LOCI_iPosCurrencyPrecedes, LC_MONETARY, P_CS_PRECEDES, byte, "p_cs_precedes", -1)                    \
  X(84, LOCI_iPosSepBySpace, LC_MONETARY, P_SEP_BY_SPACE, byte, "p_sep_by_space", -1)                        \
  X(85, LOCI_iNegCurrencyPrecedes, LC_MONETARY, N_CS_PRECEDES, byte, "n_cs_precedes", -1)                    \
  X(86, LOCI_iNegSepBySpace, LC_MONETARY, N_SEP_BY_SPACE, byte, "n_sep_by_space", -1)                        \
  X(87, LOCI_iPosSignPosition, LC_MONETARY, P_SIGN_POSN, byte, "p_sign_posn", -1)                            \
  X(88, LOCI_iNegSignPosition, LC_MONETARY, N_SIGN_POSN, byte, "n_sign_posn", -1)                            \
  X(89, LOCI_sCurrencyString, LC_MONETARY, CRNCYSTR, text, "crncystr", -1)                                   \
  X(90, LOCI_iIntlPosCurrencyPrecedes, LC_MONETARY, INT_P_CS_PRECEDES, byte, "int_p_cs_precedes", -1)        \
  X(91, LOCI_iIntlPosSepBySpace, LC_MONETARY, INT_P_SEP_BY_SPACE, byte, "int_p_sep_by_space", -1)            \
  X(92, LOCI_iIntlNegCurrencyPrecedes, LC_MONETARY, INT_N_CS_PRECEDES, byte, "int_n_cs_precedes", -1)        \
  X(93, LOCI_iIntlNegSepBySpace, LC_MONETARY, INT_N_SEP_BY_SPACE, byte, "int_n_sep_by_space", -1)            \
  X(94, LOCI_iIntlPosSignPosition, LC_MONETARY, INT_P_SIGN_POSN, byte, "int_p_sign_posn", -1)                \
  X(95, LOCI_iIntlNegSignPosition, LC_MONETARY, INT_N_SIGN_POSN, byte, "int_n_sign_posn", -1)                \
  X(96, LOCI_sYesExpression, LC_MESSAGES, YESEXPR, text, "yesexpr", -1)                                      \
  X(97, LOCI_sNoExpression, LC_MESSAGES, NOEXPR, text, "noexpr", -1)                                         \
  X(98, LOCI_sYesString, LC_MESSAGES, YESSTR, text, "yesstr", -1)                                            \
  X(99, LOCI_sNoString, LC_MESSAGES, NOSTR, text, "nostr", -1)                                               \
  X(100, LOCI_iPaperHeight, LC_PAPER, _NL_PAPER_HEIGHT, word, "height", -1)                                  \
  X(101, LOCI_iPaperWidth, LC_PAPER, _NL_PAPER_WIDTH, word, "width", -1)                                     \
  X(102, LOCI_sNameFormat, LC_NAME, _NL_NAME_NAME_FMT, text, "name_fmt", -1)                                 \
  X(103, LOCI_sNameGeneric, LC_NAME, _NL_NAME_NAME_GEN, text, "name_gen", -1)                                \
  X(104, LOCI_sNameMr, LC_NAME, _NL_NAME_NAME_MR, text, "name_mr", -1)                                       \
  X(105, LOCI_sNameMrs, LC_NAME, _NL_NAME_NAME_MRS, text, "name_mrs", -1)                                    \
  X(106, LOCI_sNameMiss, LC_NAME, _NL_NAME_NAME_MISS, text, "name_miss", -1)                                 \
  X(107, LOCI_sNameMs, LC_NAME, _NL_NAME_NAME_MS, text, "name_ms", -1)                                       \
  X(108, LOCI_sPostalFormat, LC_ADDRESS, _NL_ADDRESS_POSTAL_FMT, text, "postal_fmt", -1)                     \
  X(109, LOCI_sCountryName, LC_ADDRESS, _NL_ADDRESS_COUNTRY_NAME, text, "country_name", -1)                  \
  X(110, LOCI_sCountryPost, LC_ADDRESS, _NL_ADDRESS_COUNTRY_POST, text, "country_post", -1)                  \
  X(111, LOCI_sCountryAbbrev2, LC_ADDRESS, _NL_ADDRESS_COUNTRY_AB2, text, "country_ab2", -1)                 \
  X(112, LOCI_sCountryAbbrev3, LC_ADDRESS, _NL_ADDRESS_COUNTRY_AB3, text, "country_ab3", -1)                 \
  X(113, LOCI_sCountryCar, LC_ADDRESS, _NL_ADDRESS_COUNTRY_CAR, text, "country_car", -1)                     \
  X(114, LOCI_iCountryNumber, LC_ADDRESS, _NL_ADDRESS_COUNTRY_NUM, word, "country_num", -1)                  \
  X(115, LOCI_sCountryIsbn, LC_ADDRESS, _NL_ADDRESS_COUNTRY_ISBN, text, "country_isbn", -1)                  \
  X(116, LOCI_sLanguageName, LC_ADDRESS, _NL_ADDRESS_LANG_NAME, text, "lang_name", -1)                       \
  X(117, LOCI_sLanguageAbbrev, LC_ADDRESS, _NL_ADDRESS_LANG_AB, text, "lang_ab", -1)                         \
  X(118, LOCI_sLanguageTerm, LC_ADDRESS, _NL_ADDRESS_LANG_TERM, text, "lang_term", -1)                       \
  X(119, LOCI_sLanguageLib, LC_ADDRESS, _NL_ADDRESS_LANG_LIB, text, "lang_lib", -1)                          \
  X(120, LOCI_sPhoneIntlFormat, LC_TELEPHONE, _NL_TELEPHONE_TEL_INT_FMT, text, "tel_int_fmt", -1)            \
  X(121, LOCI_sPhoneFormat, LC_TELEPHONE, _NL_TELEPHONE_TEL_DOM_FMT, text, "tel_dom_fmt", -1)                \
  X(122, LOCI_sPhoneIntlSelect, LC_TELEPHONE, _NL_TELEPHONE_INT_SELECT, text, "int_select", -1)              \
  X(123, LOCI_sPhoneIntlPrefix, LC_TELEPHONE, _NL_TELEPHONE_INT_PREFIX, text, "int_prefix", -1)              \
  X(124, LOCI_iMeasurement, LC_MEASUREMENT, _NL_MEASUREMENT_MEASUREMENT, byte, "measurement", -1)            \
  X(125, LOCI_sLocaleTitle, LC_IDENTIFICATION, _NL_IDENTIFICATION_TITLE, text, "title", -1)                  \
  X(126, LOCI_sLocaleSource, LC_IDENTIFICATION, _NL_IDENTIFICATION_SOURCE, text, "source", -1)               \
  X(127, LOCI_sLocaleAddress, LC_IDENTIFICATION, _NL_IDENTIFICATION_ADDRESS, text, "address", -1)            \
  X(128, LOCI_sLocaleContact, LC_IDENTIFICATION, _NL_IDENTIFICATION_CONTACT, text, "contact", -1)            \
  X(129, LOCI_sLocaleEmail, LC_IDENTIFICATION, _NL_IDENTIFICATION_EMAIL, text, "email", -1)                  \
  X(130, LOCI_sLocalePhone, LC_IDENTIFICATION, _NL_IDENTIFICATION_TEL, text, "tel", -1)                      \
  X(131, LOCI_sLocaleFax, LC_IDENTIFICATION, _NL_IDENTIFICATION_FAX, text, "fax", -1)                        \
  X(132, LOCI_sLocaleLanguage, LC_IDENTIFICATION, _NL_IDENTIFICATION_LANGUAGE, text, "language", -1)         \
  X(133, LOCI_sLocaleTerritory, LC_IDENTIFICATION, _NL_IDENTIFICATION_TERRITORY, text, "territory", -1)      \
  X(134, LOCI_sLocaleAbbreviation, LC_IDENTIFICATION, _NL_IDENTIFICATION_ABBREVIATION, text, "abbreviation", \
    -1)                                                                                                      \
  X(135, LOCI_sLocaleRevision, LC_IDENTIFICATION, _NL_IDENTIFICATION_REVISION, text, "revision", -1)         \
  X(136, LOCI_sLocaleDate, LC_IDENTIFICATION, _NL_IDENTIFICATION_DATE, text, "date", -1)

// Takes the first two columns and lets the variable arguments absorb the other five, so X(40,
// LOCI_sAm, LC_TIME, ...) becomes LOCI_sAm = 40. Because the category and host item columns are
// thrown away, this header compiles without <locale.h> and <langinfo.h>; an expansion that uses
// those columns has to include them itself. The number comes from the row and not from its
// position, so moving a row leaves its constant unchanged, and two rows with the same number would
// compile without an error.
#define LOCI_CONSTANT(number, constant, ...) constant = number,
enum { LOCI_ITEMS(LOCI_CONSTANT) };
#undef LOCI_CONSTANT

/* The number of items, which is the last item's number: each row adds one to a sum, so the
   replacement cannot take parentheses. */
#define LOCI_ONE(...) +1 // NOLINT(bugprone-macro-parentheses)
// Expands to 0 +1 +1 and so on, one +1 for each of the 136 rows, so the sum is 136 and matches
// LOCI_sLocaleDate, the last item. It counts rows and never looks at their numbers, so the two
// agree only while the numbers run from 1 without gaps or repeats. If the next row were numbered
// 138, the count would be 137: a range check against it would turn away the new item and accept
// 137, which has no row. As an enumerator the count is a compile-time constant in both C and C++,
// fit for an array size.
enum { loci_item_count = 0 LOCI_ITEMS(LOCI_ONE) };
#undef LOCI_ONE

#endif
