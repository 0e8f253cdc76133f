#pragma once

// windows.h for the front end: the A/W macros CopyFile, DeleteFile and ReplaceFile would rename the
// members of the Files interface in every file that sees both.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CopyFile
#undef DeleteFile
#undef ReplaceFile
