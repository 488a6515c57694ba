// pellith: converts the predecessor gateway's lists; it takes no arguments.
#include "listconv/list_converter.h"

int main() {
    return runListConverter();
}
