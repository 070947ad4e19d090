#pragma once
// Linux calls the web's C library lacks, answered the way an old kernel or another file system
// answers them, so that the callers take the fallbacks they already have.

#ifdef __cplusplus
#include <cerrno>
#else
#include <errno.h>
#endif

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#define RENAME_EXCHANGE (1 << 1)
// No flagged renames: callers fall back to rename().
static inline int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif
