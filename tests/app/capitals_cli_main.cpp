// altimetr-cli with a made-up third language beside Polish and English (the English texts in capitals,
// --lang xx): the program's own main, run after the language is installed.
#include "../support/capitals_language.h"

int AltimetrCliMain(int argc, char** argv);

int main(int argc, char** argv) {
    alt::testing::InstallCapitals();
    return AltimetrCliMain(argc, argv);
}
