#include "tools/demo/demo.h"

#include <iostream>
#include <string>

#include "platform/gfx.h"
#include "ui/toolkit.h"

void RunToolkitDemo() {
  ui::StartGraphics();
  ui::SetDefaultPalette();
  // A bar over the top rows stands where the programs have their menu; the screens draw below it,
  // in the viewport the programs use, so clicks land as they do there.
  ui::DrawButton(1, 0, 639, 15, 7, 15);
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(2, 2, 2, 2);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  gfx::setcolor(gfx::BLACK);
  gfx::outtextxy(8, 2, "TOOLKIT DEMO");
  gfx::setviewport(0, 17, 639, 479, 1);
  ui::MouseReset();

  const std::string week = ui::SelectWeek();
  std::cout << "SelectWeek: " << week << std::endl;

  const std::string message = "You chose " + (week == "exit" ? std::string("EXIT") : "week " + week) + ".";
  ui::MessageBox("demo", message + " Press any key to go on.", "warning.001");
  std::cout << "MessageBox: closed" << std::endl;
  ui::SetDefaultPalette();

  const std::string name = ui::InputBox("demo", "Type a name and press Enter.", "nobody");
  std::cout << "InputBox: " << name << std::endl;
  gfx::closegraph();
}
