// The game's entry point: the command line, the SDL kit, then the program frame.
#include "frame/main_loop.h"

int main() { return RunGame(WindowChoice::Ask); }
