// A method's circuit as a figure, in SVG, the way a textbook draws a
// divider: the registers the unit reads above it, the registers it writes
// and the steps shift below it, the arithmetic unit between, the test whose
// answer becomes the quotient bit and the step counter beside it, and the
// wires.  Every part is an element named by data-part, so that a step can
// light what it uses (circuit.h); every register shows its value, at the
// start here, and says by data-show which field of a row holds it after a
// step of each phase.  Small and plain: 280 units wide, its text 13 units
// high, so that scaled into a phone's box it stays readable.
#include <algorithm>

#include "../trace/circuit.h"
#include "walk.h"

namespace trace {

namespace {

constexpr int kWidth = 280;
constexpr int kBox = 26;    // a register's height
constexpr int kTopY = 18;   // the inputs' boxes
constexpr int kUnitY = 70;  // the unit's top
constexpr int kUnitH = 34;
constexpr int kWorkY = 138;  // the working registers' boxes
constexpr int kHeight = 194;
constexpr int kMargin = 6;  // kept clear at each side, for a lit stroke

std::string num(int v) { return std::to_string(v); }

// A register's short name in the figure.  The division by a constant's
// seven registers, named in full, would take more than twice the figure's
// width: they go by the letters its notes use (n, d, m, q, r) and by the
// names processors give the product's halves (MIPS's HI and LO), which no
// language translates.
std::string short_name(Method method, std::string_view key, Lang lang) {
  bool fr = lang == Lang::Fr;
  if (method == Method::Multiply) {
    for (auto [k, name] : {std::pair{"dividend", "n"},
                           {"divisor", "d"},
                           {"multiplier", "m"},
                           {"high", "HI"},
                           {"low", "LO"},
                           {"quotient", "q"},
                           {"remainder", "r"}}) {
      if (key == k) return name;
    }
  }
  if (key == "a") return "A";
  if (key == "q") return "Q";
  if (key == "m") return "M";
  if (key == "register") return fr ? "registre" : "register";
  if (key == "divisor_shifted") return fr ? "diviseur ≪ 16" : "divisor ≪ 16";
  return std::string(label(key, lang));
}

std::string op_sign(Op o) {
  switch (o) {
    case Op::Subtract:
      return "−";
    case Op::Add:
      return "+";
    case Op::Compare:
      return "cmp";
    case Op::Negate:
      return "neg";
    case Op::Multiply:
      return "×";
  }
  return "";
}

struct Placed {
  const CircuitRegister* reg;
  int x, y, w;
};

// A register's name over its box: its short name and its width.
std::string name_of(Method method, const CircuitRegister& r, Lang lang) {
  return short_name(method, r.key, lang) + " · " + num(r.width);
}

// The registers of a row side by side, centred, each as wide as its
// value's hexadecimal or its name needs; the gaps between them narrow
// where a row of four 16-bit registers would otherwise touch the edges.
std::vector<Placed> place(Method method,
                          const std::vector<CircuitRegister>& regs, int y,
                          Lang lang) {
  std::vector<Placed> out;
  int total = 0;
  for (const CircuitRegister& r : regs) {
    // A monospaced digit of 13 units is about 7.8 wide, a letter of the
    // name's 12 about 7.3.
    int w = std::max(
        16 + 8 * static_cast<int>(hex(0, r.width).size()),
        6 + 73 * static_cast<int>(columns(name_of(method, r, lang))) / 10);
    out.push_back({&r, 0, y, w});
    total += w;
  }
  const int gaps = regs.size() > 1 ? static_cast<int>(regs.size()) - 1 : 0;
  int gap = 8;
  if (gaps > 0) gap = std::clamp((kWidth - 2 * kMargin - total) / gaps, 4, 8);
  total += gap * gaps;
  int x = (kWidth - total) / 2;
  for (Placed& p : out) {
    p.x = x;
    x += p.w + gap;
  }
  return out;
}

std::uint32_t start_value(const Trace& t, const char* key) {
  for (const Field& f : t.start) {
    if (std::string_view(f.key) == key) return f.value;
  }
  return 0;
}

std::string line(int x1, int y1, int x2, int y2) {
  return "<path d=\"M" + num(x1) + " " + num(y1) + "V" +
         num(y1 + (y2 - y1) / 2) + "H" + num(x2) + "V" + num(y2) + "\"/>";
}

}  // namespace

std::string circuit_svg(const Trace& t, Lang lang) {
  const bool fr = lang == Lang::Fr;
  const Circuit c = circuit(t);
  std::vector<Placed> inputs = place(t.method, c.inputs, kTopY, lang);
  std::vector<Placed> working = place(t.method, c.working, kWorkY, lang);
  const int unit_x = kWidth / 2 - 50, unit_w = 100;

  std::string ops;
  for (Op o : c.ops) ops += (ops.empty() ? "" : " ") + op_sign(o);
  std::string label = say(fr ? "Circuit de {0} : {1}" : "Circuit of {0}: {1}",
                          {programs_of(t.method), ops});
  std::string s = "<svg class=\"circuit\" viewBox=\"0 0 " + num(kWidth) + " " +
                  num(kHeight) + "\" role=\"img\" aria-label=\"" +
                  html_escape(label) + "\" data-method=\"" +
                  std::string(method_id(t.method)) + "\">\n";

  // The wires first, under the parts they join.
  auto wire = [&](const std::string& name, const std::string& d) {
    bool known = false;
    for (const std::string& w : c.wires) known = known || w == name;
    if (known)
      s += "<g class=\"wire\" data-part=\"" + name + "\">" + d + "</g>\n";
  };
  for (const Placed& p : inputs) {
    wire(std::string("wire-") + p.reg->key + "-unit",
         line(p.x + p.w / 2, p.y + kBox,
              kWidth / 2 - 20 + (p.x + p.w / 2 < kWidth / 2 ? 0 : 40), kUnitY));
    wire(std::string("wire-unit-") + p.reg->key,
         line(kWidth / 2 + 30, kUnitY, p.x + p.w - 8, p.y + kBox));
  }
  for (const Placed& p : working) {
    // Read from the register's left half, written to its right half.
    wire(std::string("wire-") + p.reg->key + "-unit",
         line(p.x + p.w / 3, p.y, kWidth / 2 - 30, kUnitY + kUnitH));
    wire(std::string("wire-unit-") + p.reg->key,
         line(kWidth / 2 + 10, kUnitY + kUnitH, p.x + 2 * p.w / 3, p.y));
  }

  // The registers, each with its name and width outside (above the
  // inputs, under the working ones, away from the wires), its value inside.
  for (const auto* row : {&inputs, &working}) {
    const int name_y = row == &inputs ? -4 : kBox + 24;
    for (const Placed& p : *row) {
      const CircuitRegister& r = *p.reg;
      std::string shows;
      for (const auto& [phase, field] : r.shows) {
        shows += (shows.empty() ? "" : " ") + std::string(phase_id(phase)) +
                 ":" + field;
      }
      // A name shortened for the figure keeps its full one as the
      // register's title, which a pointer resting on it shows.
      std::string full(trace::label(r.key, lang));
      std::string title = full == short_name(t.method, r.key, lang)
                              ? ""
                              : "<title>" + html_escape(full) + "</title>";
      s += "<g class=\"register\" data-part=\"register-" + std::string(r.key) +
           "\" data-width=\"" + num(r.width) + "\"" +
           (r.is_signed ? " data-signed=\"\"" : "") +
           (shows.empty() ? "" : " data-show=\"" + shows + "\"") + ">" + title +
           "<text class=\"name\" x=\"" + num(p.x) + "\" y=\"" +
           num(p.y + name_y) + "\">" + html_escape(name_of(t.method, r, lang)) +
           "</text>" + "<rect x=\"" + num(p.x) + "\" y=\"" + num(p.y) +
           "\" width=\"" + num(p.w) + "\" height=\"" + num(kBox) + "\"/>" +
           "<text class=\"value\" x=\"" + num(p.x + p.w / 2) + "\" y=\"" +
           num(p.y + 18) + "\">" + hex(start_value(t, r.key), r.width) +
           "</text></g>\n";
    }
  }
  // The shift paths: an arrow along the top of each register shifted, and
  // between A and Q the bit that passes from one to the other.
  for (const char* key : c.shifted) {
    for (const auto* row : {&inputs, &working}) {
      for (const Placed& p : *row) {
        if (std::string_view(p.reg->key) != key) continue;
        int y = p.y + kBox + 7;
        s += "<g class=\"shift\" data-part=\"shift-" + std::string(key) +
             "\"><path d=\"M" + num(p.x + p.w - 4) + " " + num(y) + "H" +
             num(p.x + 4) + "m6 -4l-6 4l6 4\"/></g>\n";
      }
    }
  }
  // The unit: a trapezoid, its operations inside.
  s += "<g class=\"unit\" data-part=\"unit\"><path d=\"M" + num(unit_x) + " " +
       num(kUnitY) + "H" + num(unit_x + unit_w) + "L" +
       num(unit_x + unit_w - 18) + " " + num(kUnitY + kUnitH) + "H" +
       num(unit_x + 18) + "Z\"/><text x=\"" + num(kWidth / 2) + "\" y=\"" +
       num(kUnitY + 22) + "\">" + html_escape(ops) + "</text></g>\n";
  // The test, right of the unit, and the counter, left of it.
  std::string test = t.method == Method::Restoring ||
                             t.method == Method::NonRestoring ||
                             is_signed(t.method)
                         ? (fr ? "signe" : "sign")
                         : "≥ ?";
  s += "<g class=\"test\" data-part=\"test\"><rect x=\"" + num(kWidth - 64) +
       "\" y=\"" + num(kUnitY + 4) + "\" width=\"56\" height=\"" + num(kBox) +
       "\"/><text x=\"" + num(kWidth - 36) + "\" y=\"" + num(kUnitY + 22) +
       "\">" + html_escape(test) + "</text></g>\n";
  s += "<g class=\"wire\" data-part=\"test-line\"><path d=\"M" +
       num(unit_x + unit_w - 9) + " " + num(kUnitY + kUnitH / 2) + "H" +
       num(kWidth - 64) + "\"/></g>\n";
  // The quotient bit comes down onto its register's last bit from above,
  // so that its wire crosses no other register.
  if (c.quotient_into != nullptr) {
    for (const Placed& p : working) {
      if (std::string_view(p.reg->key) != c.quotient_into) continue;
      s += "<g class=\"wire quotient-bit\" data-part=\"quotient-bit\"><path "
           "d=\"M" +
           num(kWidth - 36) + " " + num(kUnitY + 4 + kBox) + "V" +
           num(p.y - 6) + "H" + num(p.x + p.w - 6) + "V" + num(p.y) +
           "\"/></g>\n";
    }
  }
  // The division by a constant runs no loop, so it has no step counter;
  // its "n = 0" would also read as its dividend, n.
  if (t.method != Method::Multiply) {
    s += "<g class=\"counter\" data-part=\"counter\"><rect x=\"8\" y=\"" +
         num(kUnitY + 4) + "\" width=\"56\" height=\"" + num(kBox) +
         "\"/><text class=\"value\" x=\"36\" y=\"" + num(kUnitY + 22) +
         "\">n = 0</text></g>\n";
  }
  return s + "</svg>";
}

}  // namespace trace
