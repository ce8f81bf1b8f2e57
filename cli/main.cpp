#include <iostream>

#include "cli/script.h"

int main(int argc, char** argv) {
  return orvandel::cli::Main(argc, argv, std::cin, std::cout, std::cerr);
}
