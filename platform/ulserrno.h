/* Return codes of the Unicode locale and conversion operations.
   X(value, name, when it is returned): one row per code, so that the documentation prints
   the same list. 0 is success; every failure has its own non-zero value. */
#ifndef ULSERRNO_H
#define ULSERRNO_H

#define ULS_CODES(X)                                                                                 \
  X(0, ULS_SUCCESS, "success")                                                                       \
  X(1, ULS_INVALID, "an argument is not valid: a null pointer, an unknown locale specification type") \
  X(2, ULS_BADOBJECT, "a null locale or conversion object")                                         \
  X(3, ULS_NOMEMORY, "the host could not allocate memory (ENOMEM)")                                 \
  X(4, ULS_NOTINSTALLED, "the selected locale is not installed (ENOENT)")                           \
  X(5, ULS_BADLOCALENAME, "the C library rejects the selected locale name, e.g. one with / (EINVAL)") \
  X(6, ULS_INVALIDITEM, "the item number is not in the catalogue (below 1 or above 136)")           \
  X(7, ULS_NOTSUPPORTED, "the host C library lacks this item (only glibc has them all)")            \
  X(8, ULS_NOCONVERTER, "no converter for that code set (IBM-850 is the one offered)")              \
  X(9, ULS_BUFFERFULL, "the output filled before the input ended: the text needs 50 bytes or more")  \
  X(10, ULS_NORESOURCE, "the process ran out of file descriptors (EMFILE, ENFILE)")                 \
  X(11, ULS_LOADFAILED, "the selected locale is installed, but the C library could not load it: a file "          \
                        "of it is damaged or unreadable, or memory ran out while loading it")                 \
  X(12, ULS_HOSTERROR, "the host C library failed for a reason no other code names")

#define ULS_CODE_CONSTANT(value, name, meaning) name = value,
enum { ULS_CODES(ULS_CODE_CONSTANT) };
#undef ULS_CODE_CONSTANT

#endif
