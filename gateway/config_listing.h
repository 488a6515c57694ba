// The listing of the active configuration and the three tables, printed when no file is named.
#pragma once

// Prints the configuration listing, with the lists, to standard output.
void printConfig();
