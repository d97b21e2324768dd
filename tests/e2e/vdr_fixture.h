// A scenario's VDR as a gtest fixture. start() starts it with the test's
// options and returns once it answers SVDRP on an empty screen (false, with a
// failure recorded, when it does not run); TearDown() stops it and checks its
// exit and its log.
//
//   class Svdrp : public VdrTest {};
//   TEST_F(Svdrp, Help) {
//     ASSERT_TRUE(start(options));   // or start() for the default options
//     vdr.command("PLUG zifora HELP");
//   }
//
// A suite whose tests all start alike does it once in its SetUp:
//
//   class Stats : public VdrTest {
//     void SetUp() override { ASSERT_TRUE(start()); }
//   };
//
// VdrParamTest<Case> is the same for TEST_P.
#ifndef E2E_VDR_FIXTURE_H
#define E2E_VDR_FIXTURE_H

#include <gtest/gtest.h>

#include <utility>

#include "tests/e2e/vdr_instance.h"

namespace ZiforaPlugin::E2E {

class VdrTest : public ::testing::Test {
 protected:
  bool start(VdrOptions options = {}) {
    vdr.start(std::move(options));
    return vdr.running();
  }
  void TearDown() override { vdr.stop(); }

  VdrInstance vdr{VdrInstance::NotStarted{}};
};

template <class Param, class Base = VdrTest>
class VdrParamTest : public Base, public ::testing::WithParamInterface<Param> {};

}  // namespace ZiforaPlugin::E2E

#endif
