#include "app/Program.h"

int main(int argc, char** argv) { return overhill::RunProgram(argc, argv); }
