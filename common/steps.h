// Each division routine is written once, over an observer of its steps:
// the programs divide with NoSteps, which sees nothing, and divtrace with
// one that records every register as the step leaves it.  So the trace a
// learner reads is made by the very code the programs run.
#ifndef DIV_COMMON_STEPS_H_
#define DIV_COMMON_STEPS_H_

namespace dv {

// Every event a routine reports, each doing nothing: inline and empty, the
// calls and the values made only for them compile away, and the programs'
// routines are the instructions they would be without an observer.
struct NoSteps {
  template <class... Values>
  void step(const Values&...) {}
  template <class... Values>
  void doubled(const Values&...) {}
  template <class... Values>
  void tried(const Values&...) {}
};

}  // namespace dv

#endif  // DIV_COMMON_STEPS_H_
