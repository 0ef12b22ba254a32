#pragma once

// The program's version, written here only: CMake reads it for the project version, and the
// window title, the about box and the command line's --version and manual page show it.
#define VNS_VERSION "7.61"
