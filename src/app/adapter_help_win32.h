#pragma once
// The adapter options as altimetr-cli's help tells them on Windows (the build copies this file to
// app/adapter_help.h).
#define ALTIMETR_SERIAL_ADAPTER "com"
#define ALTIMETR_ADAPTER_WORDS "auto|com|sim"
#define ALTIMETR_ADAPTER_OPTIONS_HELP                                                                        \
    "  --adapter auto|com|sim\n"                                                                             \
    "                 how the FT201X adapter is reached: auto (default) and com use the COM\n"               \
    "                 ports; sim is the built-in virtual altimeter\n"                                        \
    "  --port PATH    use this COM port (COM5), described as FT201X\n"
