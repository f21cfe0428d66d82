// SPDX-License-Identifier: MIT
// Prints what both the README (markdown) and the man page (man) show, so that neither restates
// the other or the platform's lists by hand:
//   tables items|codes|locale|troubleshooting [man]
// items and codes come from the platform's lists; locale (which locale is listed) and
// troubleshooting are written here once, with `code` marked as in markdown.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/item_names.h"
#include "platform/ulserrno.h"

namespace {

// Which part of the keyword's value the item is, counted from 1.
std::string part(const item_names &r) { return r.index < 0 ? "" : " #" + std::to_string(r.index + 1); }

// The heading row comes out each time the category differs from the row before, so the catalogue
// must keep the items of one category together, or its heading repeats.
void items(bool man) {
  if (man) {
    // Three columns fit a man page's width: each category heads its own rows.
    std::puts(".TS\nl2 l2 l.\nItem\tConstant\tlocale \\-k keyword");
    const char *category = "";
    for (const auto &r : item_catalogue) {
      // The assignment within the arguments both prints the new category and keeps it for the next
      // comparison. `.T&` lets tbl change the format mid-table: one bold heading across the three
      // columns, then three plain columns again.
      if (std::strcmp(r.category, category) != 0)
        std::printf(".T&\nlb s s\nl2 l2 l.\n%s\n", category = r.category);
      std::printf("%d\t%s\t%s%s\n", r.number, r.constant, r.keyword, part(r).c_str());
    }
    std::puts(".TE");
  } else {
    std::puts("| Number | Constant | Category | `locale -k` keyword |\n|---:|---|---|---|");
    for (const auto &r : item_catalogue)
      std::printf("| %d | `%s` | %s | `%s`%s |\n", r.number, r.constant, r.category, r.keyword,
                  part(r).c_str());
  }
}

struct code {
  int value;
  const char *name;
  const char *meaning;
};
// `#name` takes the constant's spelling, not its value, so the printed name cannot drift from the
// list in ulserrno.h.
#define ULS_CODE_ROW(value, name, meaning) {value, #name, meaning},
constexpr code codes[] = {ULS_CODES(ULS_CODE_ROW)};
#undef ULS_CODE_ROW

// The meanings go out as they stand, without as_roff or wrapping, so a text in ULS_CODES has to
// read correctly both as roff and as a markdown cell.
void code_table(bool man) {
  if (man) {
    std::puts(".TS\nr2 l2 lx.");
    // T{ and T} make the meaning a text block, which tbl fills over several lines in the expanding
    // `lx` column. T} has to start a line of its own to end the block.
    for (const auto &c : codes) std::printf("%d\t%s\tT{\n%s\nT}\n", c.value, c.name, c.meaning);
    std::puts(".TE");
  } else {
    std::puts("| Code | Name | When |\n|---:|---|---|");
    for (const auto &c : codes) std::printf("| %d | `%s` | %s |\n", c.value, c.name, c.meaning);
  }
}

// `words` in lines of at most `width` bytes, broken at spaces; in roff no line may start as a
// request does.
std::string wrapped(const std::string &words, size_t width, bool roff) {
  std::string out;
  // Index in `out` where the current line begins, so `out.size() - line_start` is that line's
  // length so far.
  size_t line_start = 0;
  for (size_t at = 0; at < words.size();) {
    // The last word has no space after it: find then gives npos, and min turns that into the end
    // of the text.
    size_t end = std::min(words.find(' ', at), words.size());
    std::string word = words.substr(at, end - at);
    // The 1 is the space before the word. With a width of 80, a line of 75 bytes still takes a
    // word of 4 (75 + 1 + 4 = 80), while one of 5 goes to the next line. A word longer than the
    // width is not split but gets a line of its own.
    if (out.size() > line_start && out.size() - line_start + 1 + word.size() > width) {
      out += '\n';
      line_start = out.size();
    } else if (out.size() > line_start) {
      out += ' ';
    }
    // `\&` prints nothing, but it keeps the dot or the quote from being the line's first
    // character, where roff would take the line for a request and drop it from the text.
    if (roff && out.size() == line_start && (word[0] == '.' || word[0] == '\'')) out += "\\&";
    out += word;
    at = end + 1;
  }
  return out;
}

// `text` as roff: `code` in bold, a backslash and, within code, a hyphen escaped, in lines of
// 80 bytes at most.
std::string as_roff(const char *text) {
  std::string words;
  // Flips at each backquote, so these must come in pairs: after an odd one, the rest of the text
  // would stay bold.
  bool in_code = false;
  for (const char *c = text; *c != '\0'; ++c) {
    if (*c == '`') {
      // The assignment is the condition: the flag flips first, and its new value picks the font.
      // `-k` between backquotes becomes \fB\-k\fR.
      words += (in_code = !in_code) ? "\\fB" : "\\fR";
    } else if (*c == '\\') {
      words += "\\e";
    } else if (*c == '-' && in_code) {
      // In code the hyphen must come out as a minus sign, so that an option copied from the page
      // still works; in prose it stays a hyphen.
      words += "\\-";
    } else {
      words += *c;
    }
  }
  // Wrapping comes after escaping, so the 80 bytes include the escapes, and the check for a
  // leading dot sees each word as roff will read it.
  return wrapped(words, 80, true);
}

// `text` as markdown, in lines of 95 bytes at most.
std::string as_markdown(const char *text) { return wrapped(text, 95, false); }

struct paragraph {
  const char *text;
};

// Separators go only between paragraphs; what stands before the first and after the last is the
// caller's to print.
void paragraphs(const paragraph *texts, size_t count, bool man) {
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) std::puts(man ? ".PP" : "");
    // The temporary strings live until puts returns, so their c_str() pointers are still valid
    // there.
    std::puts(man ? as_roff(texts[i].text).c_str() : as_markdown(texts[i].text).c_str());
  }
}

// Adjacent literals join into one string, so each inner pair of braces is one paragraph, and a
// piece that continues a sentence needs its space at the end. The line breaks of the output come
// from `wrapped` alone.
constexpr paragraph which_locale[] = {
    {"The locale is the one that the C library selects for the empty locale name: `LC_ALL` if it is "
     "set and not empty, else the variable of the item's category (`LC_TIME`, `LC_MONETARY`, "
     "`LC_ADDRESS`...), else `LANG`, else the C locale. `LOCPATH` names further folders of compiled "
     "locales, searched before the system's (`/usr/lib/locale`); while it is set and not empty, the C "
     "library does not read the system's locale archive (`/usr/lib/locale/locale-archive`, where "
     "Debian's `locale-gen` puts locales), so a locale that `locale -a` lists from there is not there "
     "either. A name that starts with `/` is no path: it is appended to each folder like any other "
     "name, so `LANG=/de_DE.UTF-8` lists de_DE.UTF-8 from a folder of `LOCPATH`."},
    {"The locale is refused exactly when a program that sets it (`setlocale(LC_ALL, \"\")`) is refused "
     "it: when any of its categories is missing or damaged, `LC_COLLATE` included, although no item is "
     "a collation item. Then every lookup fails with the code that names the cause."},
    {"The environment is read when the first item is looked up, and the locale, or its refusal, kept "
     "for the whole listing; only after a lack of memory or of descriptors (codes 3 and 10) does the "
     "next lookup try again and read the environment again, and after a locale that could not be "
     "loaded (code 11), once the environment has changed. glibc itself keeps what it met for the rest "
     "of the process: a locale file that it failed to load, which a later lookup, once the lack has "
     "passed, finds there but not loaded (code 11), and its list of converters when descriptors ran "
     "out before it was first read (it reads the list when it loads a locale whose name has a "
     "codeset, or else at the first converter)."},
    {"Each category's texts are read in that category's own codeset, so a mixed environment "
     "(`LANG=de_DE.UTF-8 LC_TIME=fr_FR.ISO-8859-1`) lists correctly."},
};

// `seen` and `remedy` carry no final full stop, as the man page adds it. They also go unchanged
// into cells of a markdown table, so they must not hold a `|`.
struct trouble {
  const char *codes;
  const char *seen;
  const char *remedy;
};
constexpr paragraph troubleshooting_before = {
    "When every lookup fails with the same `UniCreateLocaleObject` code, the locale itself was "
    "refused. `locale` shows which variable names which category's locale. The C library tries each "
    "name (the alias that `/usr/share/locale/locale.alias` gives, where there is that file; the name; "
    "its codeset normalized; then without its modifier, territory and codeset), in each folder of "
    "`LOCPATH` and then `/usr/lib/locale`. Its own `locale` loads the same files and stops at the "
    "first it cannot load, so `strace -e trace=openat locale 2>&1 >/dev/null | grep -v ENOENT | grep "
    "-E 'LC_[A-Z]+\"|archive'` ends with that file; a trace of this program shows much more, as it "
    "opens files of its own to tell the cause."};
// Printed in this order, one entry per row: a code with two causes, such as 4, has two rows.
constexpr trouble troubles[] = {
    {"4", "`LANG=de_DE.UTF-8`, and `locale -a` lists no `de_DE.utf8`",
     "`locale-gen`, or compile it into a folder of your own as in Running it, and set `LOCPATH`"},
    {"4",
     "`locale -a` lists `de_DE.utf8`, but `LOCPATH` is set: the C library then does not read the "
     "archive that `locale-gen` writes",
     "unset `LOCPATH`, or compile the locale into a folder of `LOCPATH` as above"},
    {"5", "`LANG=de_DE.UTF-8/x`: a `/` inside the name", "set the variable to a name that `locale -a` lists"},
    {"11",
     "a file of the locale cut short, unreadable, or missing: `$HOME/locales/de_DE.UTF-8/LC_TIME` for a "
     "folder of `LOCPATH`; for `locale-gen`'s locales, the archive `/usr/lib/locale/locale-archive`",
     "compile the locale again (`locale-gen` writes the archive again), or give its files back their read "
     "permission (mode 644, folders 755)"},
    {"3", "too little memory or address space: `(ulimit -v 4000; LC_ALL=de_DE.UTF-8 locale-items)` on amd64",
     "give it more; a lookup that follows tries again"},
    {"8",
     "the C library's list of converters, `gconv-modules.cache` (in `/usr/lib/x86_64-linux-gnu/gconv` on "
     "amd64), is damaged: its own `iconv` fails too (\"failed to start conversion processing\"), and some "
     "damage crashes both (SIGFPE, SIGABRT or SIGSEGV in `iconv_open`) or makes them hang",
     "`iconvconfig`, run as root, writes the file again"},
    {"10",
     "no file descriptor was free while the locale or a converter loaded; `locale-items` started from a "
     "shell does not meet it (`ulimit -n` cannot show it): it needs one free descriptor to start, and one "
     "is enough for it",
     "close what holds the descriptors; a lookup that follows tries again"},
};
constexpr paragraph troubleshooting_after = {
    "A FIFO in place of a locale file stops the C library itself, and this program with it, as it "
    "stops any program that sets the locale (`locale` too): its open waits until something writes to "
    "the FIFO."};

// `text` with a capital first letter, as a sentence of its own starts.
std::string sentence(const char *text) {
  std::string s = text;
  // toupper is defined only for values of unsigned char and EOF, hence the inner cast. A text that
  // starts with a backquote stays as it is.
  s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

void troubleshooting(bool man) {
  paragraphs(&troubleshooting_before, 1, man);
  if (man) {
    // `.TP` takes the line after it, the code, as the tag and indents what follows under it.
    for (const auto &t : troubles)
      std::printf(".TP\n.B %s\n%s.\n%s.\n", t.codes, as_roff(sentence(t.seen).c_str()).c_str(),
                  as_roff(sentence(t.remedy).c_str()).c_str());
    // Ends the indentation of the last `.TP`, so that the closing paragraph starts at the margin
    // again.
    std::puts(".PP");
  } else {
    // The leading newline leaves a blank line after the paragraph, to set the table apart from it.
    std::puts("\n| Code | An example | What to do |\n|---:|---|---|");
    // Not wrapped by as_markdown, since a row of a markdown table must stay on one line.
    for (const auto &t : troubles) std::printf("| %s | %s | %s |\n", t.codes, t.seen, t.remedy);
    // Without this blank line, the paragraph that follows would be read as one more row of the
    // table.
    std::puts("");
  }
  paragraphs(&troubleshooting_after, 1, man);
}

} // namespace

int main(int argc, char **argv) {
  // Any second argument other than `man` selects markdown without a complaint.
  bool man = argc > 2 && std::strcmp(argv[2], "man") == 0;
  const char *what = argc > 1 ? argv[1] : "";
  if (std::strcmp(what, "codes") == 0) {
    code_table(man);
  } else if (std::strcmp(what, "items") == 0) {
    items(man);
  } else if (std::strcmp(what, "locale") == 0) {
    paragraphs(which_locale, sizeof which_locale / sizeof which_locale[0], man);
  } else if (std::strcmp(what, "troubleshooting") == 0) {
    troubleshooting(man);
  } else {
    // The message goes to stderr and the status is 2, so a caller that redirects the output into a
    // document can tell that no table was written.
    std::fputs("usage: tables items|codes|locale|troubleshooting [man]\n", stderr);
    return 2;
  }
  return 0;
}
