// Each method's figure as the browser lays it out: for every method, at
// the widths 2, 4, 8 and 16 and in both languages, every part drawn lies
// inside the viewBox (a part outside it is cut off), no register's box or
// name runs into another's, and every part a step of the trace can light
// is in the figure.  Text is measured as page.css sets it: a monospaced
// font whose every character advances 0.602 em (DejaVu Sans Mono, the
// one the page falls back to), the names at 12 units anchored at their
// start, every other text at 13 anchored at its middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../trace/circuit.h"
#include "../trace/trace.h"
#include "render.h"

namespace trace {
namespace {

constexpr double kAdvance = 0.602;  // of the font size, per character
constexpr double kAscent = 0.76;    // a digit's or a capital's top
constexpr double kDescent = 0.24;
constexpr double kStroke = 3;  // a lit part's stroke, the widest drawn

struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

std::string show(const Box& b) {
  std::ostringstream s;
  s << "[" << b.left << ", " << b.top << " to " << b.right << ", " << b.bottom
    << "]";
  return s.str();
}

// The attribute `name` of the tag, or "".
std::string attribute(const std::string& tag, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t from = tag.find(key);
  if (from == std::string::npos) return "";
  const std::size_t at = from + key.size();
  return tag.substr(at, tag.find('"', at) - at);
}

double number(const std::string& tag, const std::string& name) {
  const std::string value = attribute(tag, name);
  if (value.empty()) {
    ADD_FAILURE() << "no " << name << " in " << tag;
    return 0;
  }
  return std::stod(value);
}

std::size_t characters(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The points a path's outline passes through: M, L, H, V, m, l and Z,
// the commands the writer draws with.
Box path_box(const std::string& d) {
  Box b{1e9, 1e9, -1e9, -1e9};
  double x = 0, y = 0;
  std::istringstream in(d);
  char command = 0;
  auto extend = [&] {
    b.left = std::min(b.left, x - kStroke / 2);
    b.right = std::max(b.right, x + kStroke / 2);
    b.top = std::min(b.top, y - kStroke / 2);
    b.bottom = std::max(b.bottom, y + kStroke / 2);
  };
  while (in >> std::ws && in.peek() != EOF) {
    if (std::isalpha(in.peek())) in >> command;
    if (command == 'Z') continue;
    double u = 0, v = 0;
    in >> u;
    switch (command) {
      case 'H':
        x = u;
        break;
      case 'V':
        y = u;
        break;
      case 'M':
      case 'L':
        in >> v;
        x = u;
        y = v;
        break;
      case 'm':
      case 'l':
        in >> v;
        x += u;
        y += v;
        break;
      default:
        ADD_FAILURE() << "command " << command << " in " << d;
        return b;
    }
    if (!in) {
      ADD_FAILURE() << "path " << d;
      return b;
    }
    extend();
  }
  return b;
}

Box text_box(const std::string& tag, const std::string& text) {
  const bool name = tag.find("class=\"name\"") != std::string::npos;
  const double size = name ? 12 : 13;
  const double w = kAdvance * size * static_cast<double>(characters(text));
  const double x = number(tag, "x"), y = number(tag, "y");
  const double left = name ? x : x - w / 2;
  return {left, y - kAscent * size, left + w, y + kDescent * size};
}

// A drawn part: its box, the data-part it belongs to, and for a
// register's box or name which of the two it is.
struct Drawn {
  Box box;
  std::string part, what;
};

// Read by hand, tag by tag: std::regex, compiled with the sanitizers at
// -O2, trips g++ 12's maybe-uninitialized warning inside the library.
std::vector<Drawn> layout(const std::string& svg) {
  std::vector<Drawn> out;
  std::string part;
  for (std::size_t i = svg.find('<'); i != std::string::npos;
       i = svg.find('<', i + 1)) {
    const std::size_t close = svg.find('>', i);
    if (close == std::string::npos) break;
    const std::string tag = svg.substr(i, close + 1 - i);
    auto is = [&](const char* name) {
      const std::size_t n = std::char_traits<char>::length(name);
      return tag.compare(0, n, name) == 0 &&
             (tag[n] == ' ' || tag[n] == '>' || tag[n] == '/');
    };
    if (is("<g")) {
      const std::string named = attribute(tag, "data-part");
      if (!named.empty()) part = named;
    } else if (is("<rect")) {
      const double x = number(tag, "x"), y = number(tag, "y");
      out.push_back({{x - kStroke / 2, y - kStroke / 2,
                      x + number(tag, "width") + kStroke / 2,
                      y + number(tag, "height") + kStroke / 2},
                     part,
                     "box"});
    } else if (is("<path")) {
      out.push_back({path_box(attribute(tag, "d")), part, "path"});
    } else if (is("<text")) {
      const std::size_t end = svg.find("</text>", close);
      const std::string text = svg.substr(close + 1, end - close - 1);
      out.push_back(
          {text_box(tag, text), part,
           tag.find("\"name\"") != std::string::npos ? "name" : "text"});
    }
  }
  return out;
}

// What is wrong with the figure of `t`, or "".
std::string check(const Trace& t, Lang lang) {
  const std::string svg = circuit_svg(t, lang);
  const std::string size = attribute(svg, "viewBox");
  double view_width = 0, view_height = 0;
  if (std::sscanf(size.c_str(), "0 0 %lf %lf", &view_width, &view_height) !=
      2) {
    return "no viewBox";
  }
  const Box view{0, 0, view_width, view_height};
  const std::vector<Drawn> drawn = layout(svg);
  if (drawn.empty()) return "nothing drawn";
  std::set<std::string> parts;
  for (const Drawn& d : drawn) {
    parts.insert(d.part);
    const Box& b = d.box;
    if (b.left < view.left || b.top < view.top || b.right > view.right ||
        b.bottom > view.bottom) {
      return d.part + "'s " + d.what + " " + show(b) + " leaves the viewBox";
    }
  }
  for (const Drawn& a : drawn) {
    for (const Drawn& b : drawn) {
      if (a.part == b.part || a.part.rfind("register-", 0) != 0 ||
          b.part.rfind("register-", 0) != 0 || a.what == "text" ||
          b.what == "text" || !a.box.overlaps(b.box)) {
        continue;
      }
      return a.part + "'s " + a.what + " " + show(a.box) + " runs into " +
             b.part + "'s " + b.what + " " + show(b.box);
    }
  }
  const Circuit c = circuit(t);
  std::vector<Work> work = {start_work(t), end_work(t)};
  for (std::size_t i = 0; i < t.rows.size(); ++i) {
    work.push_back(row_work(t, c, i));
  }
  for (const Work& w : work) {
    for (const std::string& p : w.lit) {
      if (parts.count(p) == 0) return "lights " + p + ", not in the figure";
    }
  }
  return "";
}

TEST(CircuitFigure, EveryPartInsideItsViewBoxAtEveryWidth) {
  // divstream's divisor is drawn with 32 bits past 65535; a divisor of 0,
  // a power of two and one of 2^(N-1) or more give the division by a
  // constant its other routines.
  const std::uint32_t pairs[][2] = {
      {100, 7}, {0xFFFFFFFFu, 0x10000u}, {5, 0}, {200, 8}, {3, 3}};
  for (Method method : kMethods) {
    for (int width : {2, 4, 8, 16}) {
      for (Lang lang : {Lang::Fr, Lang::En}) {
        for (const auto& p : pairs) {
          const Trace t = run(method, p[0], p[1], width);
          EXPECT_EQ(check(t, lang), "")
              << method_id(method) << " " << p[0] << " / " << p[1] << " at "
              << width << (lang == Lang::Fr ? " in French" : " in English");
        }
      }
    }
  }
}

}  // namespace
}  // namespace trace
