// SPDX-License-Identifier: MIT
/* Return codes of the Unicode locale and conversion operations.
   X(value, name, which operations return it and when): one row per code, so that the
   documentation prints the same list. 0 is success; every failure has its own value. */
#ifndef ULSERRNO_H
#define ULSERRNO_H

// Keeps each return code's number, name and meaning in one table that takes a macro as its
// argument, and turns the table into integer constants for callers to compare results with. The
// table produces nothing by itself: whoever expands it passes a macro of three arguments, which is
// applied to each row in turn. The enum below uses the number and the name and drops the text,
// while another expansion can print all three. Numbers are written out, so moving a row changes no
// code. The adjacent string pieces of a row join into one argument, and commas inside the quotes
// do not split it.
#define ULS_CODES(X)                                                                                        \
  X(0, ULS_SUCCESS, "success")                                                                              \
  X(1, ULS_INVALID,                                                                                         \
    "any operation: an argument is not valid (a null pointer, an unknown locale specification type, "       \
    "an item text released twice, or memory that no query handed out)")                                     \
  X(2, ULS_BADOBJECT, "any operation: a null locale or conversion object")                                  \
  X(3, ULS_NOMEMORY,                                                                                        \
    "UniCreateLocaleObject, UniQueryLocaleItem: memory ran out (ENOMEM, or no room was left in the "        \
    "address space, under its limit, for a locale file, the archive that lists the locale, or a "           \
    "converter module)")                                                                                    \
  X(4, ULS_NOTINSTALLED,                                                                                    \
    "UniCreateLocaleObject: the selected locale is not installed: glibc met nothing of it under any name "  \
    "it tries (the alias that locale.alias gives; the name, its codeset normalized, and the name without "  \
    "its modifier, territory or codeset) in any folder of LOCPATH (an empty last element is the root) or "  \
    "the system's, nor, while LOCPATH is unset or empty, a live record in the system's locale archive")     \
  X(5, ULS_BADLOCALENAME,                                                                                   \
    "UniCreateLocaleObject: the C library rejects the selected locale name as a name (longer than 255 "     \
    "bytes, a / other than at its start, or a .. between slashes), or a name is not ASCII")                 \
  X(6, ULS_INVALIDITEM,                                                                                     \
    "UniQueryLocaleItem: the item number is not in the catalogue (below 1 or above the last, ulsitem.h)")   \
  X(7, ULS_NOTSUPPORTED,                                                                                    \
    "not returned: glibc, the one host C library, has every item; the number stays for a host that lacks "  \
    "one")                                                                                                  \
  X(8, ULS_NOCONVERTER,                                                                                     \
    "UniCreateUconvObject: no converter for that code page (IBM-850 is the one offered); "                  \
    "UniQueryLocaleItem: the C library has no converter for the locale's codeset")                          \
  X(9, ULS_BUFFERFULL, "UniUconvFromUcs: the output filled before the input ended")                         \
  X(10, ULS_NORESOURCE,                                                                                     \
    "UniCreateLocaleObject, UniQueryLocaleItem: the process ran out of file descriptors (EMFILE, ENFILE, "  \
    "or ENOENT where glibc says that) while loading the locale or its codeset's converter; for every "      \
    "converter, when that was at the process's first and glibc had not yet read its list of converters "    \
    "(it reads it when it loads a locale whose name has a codeset)")                                        \
  X(11, ULS_LOADFAILED,                                                                                     \
    "UniCreateLocaleObject: the selected locale is installed, or may be, but the C library could not load " \
    "it: under a name that glibc tries there is a file that is damaged, unreadable, larger than the "       \
    "address space, a folder, a symbolic link loop or a dangling link, or a folder of the locale that "     \
    "lacks a category's file; its record in "                                                               \
    "the archive is damaged; its codeset is not the one the name asks for; a folder that may hold it "      \
    "cannot be searched; or the archive cannot be read or its name table is damaged")                       \
  X(12, ULS_HOSTERROR,                                                                                      \
    "UniQueryLocaleItem: the C library failed for a reason no other code names (iconv_open, for a "         \
    "codeset's converter)")

// The argument is the enumerator itself and cannot take parentheses.
#define ULS_CODE_CONSTANT(value, name, meaning) name = value, // NOLINT(bugprone-macro-parentheses)
// Each row turns into one enumerator: X(9, ULS_BUFFERFULL, ...) gives ULS_BUFFERFULL = 9, and the
// comma left after the last row is allowed in an enum. The macro must still be defined here, since
// the table looks it up where it is expanded, not where it is written; after this line it can go,
// while ULS_CODES stays for other expansions. The enum has no type name, so operations return
// plain int and the constants convert to it. A name used twice stops the build, but a number used
// twice compiles silently, so a new row needs a number that no other row has.
enum { ULS_CODES(ULS_CODE_CONSTANT) };
#undef ULS_CODE_CONSTANT

#endif
