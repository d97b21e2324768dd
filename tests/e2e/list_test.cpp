#include <gtest/gtest.h>
#include <iostream>
#include "vdr_instance.h"
using namespace ZiforaPlugin::E2E;

void dump(VdrInstance& vdr, const char* what) {
  std::cerr << "== " << what << "\n" << vdr.command("PLUG svdrposd LSTO").text() << "\n";
}

TEST(Explore, Editor) {
  VdrInstance vdr({.setup = {"zifora.GivensCount = 81"}});
  ASSERT_TRUE(vdr.running());
  vdr.command("PLUG zifora MAIN");
  vdr.wait_osd([](const OsdView& o) { return o.areas.size() == 1; });
  vdr.keys({"Blue"});
  vdr.wait_title("Commands");
  dump(vdr, "commands");
  vdr.choose("Save the puzzle");
  vdr.wait_title("Edit zifora list");
  dump(vdr, "editor");
  vdr.keys({"2", "3", "4"});
  vdr.poll([&]{ return false; });
  dump(vdr, "typed 234");
  vdr.keys({"Ok"});
  vdr.poll([&]{ return false; });
  dump(vdr, "ok1");
  vdr.keys({"Ok"});
  vdr.wait_title("Zifora list");
  dump(vdr, "ok2");
  std::cerr << "FILE[" << vdr.plugin_file("zifora-list") << "]\n";
  vdr.keys({"Red"});
  vdr.wait_title("Edit zifora list");
  vdr.keys({"Right"});
  vdr.poll([&]{ return false; });
  dump(vdr, "edit mode right");
  vdr.keys({"Back"});
  vdr.poll([&]{ return false; });
  dump(vdr, "back1");
  vdr.keys({"Back"});
  vdr.poll([&]{ return false; });
  dump(vdr, "back2");
  vdr.keys({"Back"});
  vdr.poll([&]{ return false; });
  dump(vdr, "back3");
  std::cerr << vdr.log();
}
