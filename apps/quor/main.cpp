// The app executable; see apps/quor/Program.h.
#include "apps/quor/Program.h"

int main(int argc, char** argv) { return Quor::Program::Main(argc, argv); }
