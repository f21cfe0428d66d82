/* Return codes of the Unicode locale and conversion operations.
   0 is success; every failure has its own non-zero value. */
#ifndef ULSERRNO_H
#define ULSERRNO_H

#define ULS_SUCCESS 0
#define ULS_INVALID 1       /* an argument is not valid: null pointer, unknown type or name */
#define ULS_BADOBJECT 2     /* a null locale or conversion object */
#define ULS_NOMEMORY 3      /* the host could not allocate memory */
#define ULS_NOTINSTALLED 4  /* the selected locale is not installed */
#define ULS_BADLOCALENAME 5 /* the C library rejects the selected locale name */
#define ULS_INVALIDITEM 6   /* the item number is not in the catalogue */
#define ULS_NOTSUPPORTED 7  /* the host C library lacks this item */
#define ULS_NOCONVERTER 8   /* the host has no converter for that code page */
#define ULS_BUFFERFULL 9    /* the output buffer filled before the input ended */

#endif
