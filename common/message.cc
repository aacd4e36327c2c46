#include "message.h"

#include <cstring>

#include "sys.h"

namespace dv {

std::string message(std::string_view program, std::string_view what,
                    int error) {
  std::string line(program);
  line += ": ";
  line += what;
  if (!what.empty() && what.back() == ':') {
    line += ' ';
    line += std::strerror(error);
  }
  line += '\n';
  return line;
}

void complain(std::string_view program, std::string_view what, int error) {
  std::string line = message(program, what, error);
  sys::write_all(2, line.data(), line.size());
}

}  // namespace dv
