#pragma once
// The adapter options as altimetr-cli's help tells them on Linux (the build copies this file to
// app/adapter_help.h).
#define ALTIMETR_SERIAL_ADAPTER "tty"
#define ALTIMETR_ADAPTER_WORDS "auto|tty|libftdi|sim"
#define ALTIMETR_ADAPTER_OPTIONS_HELP                                                                        \
    "  --adapter auto|tty|libftdi|sim\n"                                                                     \
    "                 how the FT201X adapter is reached: auto (default) tries the kernel's\n"                \
    "                 /dev/ttyUSB* devices, then libftdi1; sim is the built-in virtual altimeter\n"          \
    "  --port PATH    use this serial device (a pseudo-terminal too), described as FT201X\n"
