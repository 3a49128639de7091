#include "shell/main_menu.h"

#include <string>

#include "platform/gfx.h"
#include "shell/main_program.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace shell {

namespace {

// Texts and separator lines are black.
void SetMenuTextStyle() {
  ui::SetTextStyle(ui::TextStyle::Menu);
  gfx::setcolor(gfx::BLACK);
}

bool OpensAt(const DropDownMenu& menu, int x, int y) {
  return y <= kMenuBarBottom && x >= menu.open_left && x <= menu.open_right;
}

void DrawDropDown(const DropDownMenu& menu) {
  gfx::clearviewport();
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::LIGHTGRAY);
  gfx::bar(menu.bar_left, 0, menu.bar_right, menu.bar_bottom);
  SetMenuTextStyle();
  for (int i = 0; i < menu.item_count; ++i) {
    gfx::outtextxy(menu.bar_left + kItemTextX, kItemTextTop + kItemPitch * i, menu.items[i].text);
  }
  gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
  for (int i = 1; i <= menu.separator_count; ++i) {
    gfx::line(menu.bar_left, kItemPitch * i, menu.bar_right, kItemPitch * i);
  }
}

// The item a click at screen point (x, y) chooses, or nullptr.
const MenuItem* ItemAt(const DropDownMenu& menu, int x, int y) {
  if (y < kFirstItemRowTop || x < menu.column_left || x > menu.column_right) return nullptr;
  for (int i = 0; i < menu.item_count; ++i) {
    if (y >= menu.items[i].top && y <= menu.items[i].bottom) return &menu.items[i];
  }
  return nullptr;
}

// Waits for a click that ends the open menu: one on the bar ("menu") or on an item (its
// keyword). The click's position replaces (x, y).
std::string RunDropDown(const DropDownMenu& menu, int& x, int& y) {
  for (;;) {
    const ui::MouseReading click = ui::WaitForScreenClick();
    x = click.x;
    y = click.y;
    if (y <= kMenuBarBottom) {
      gfx::clearviewport();
      return TextOf(Keyword::Menu);
    }
    if (const MenuItem* item = ItemAt(menu, x, y)) {
      gfx::clearviewport();
      return TextOf(item->keyword);
    }
  }
}

}  // namespace

void DrawMenuBar() {
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::LIGHTGRAY);
  gfx::bar(0, 0, 639, kMenuBarBottom);
  SetMenuTextStyle();
  for (const DropDownMenu& menu : kMenus) {
    gfx::outtextxy(menu.title.text_x, 2, menu.title.text);
    gfx::line(menu.title.separator_x, 0, menu.title.separator_x, kMenuBarBottom);
  }
}

std::string MainMenu() {
  ui::MouseShow();
  ui::MouseReading at = ui::MouseState();
  while (!OnMenuTitle(at.x, at.y)) at = ui::MouseState();
  ui::MouseHide();
  ui::SetDefaultPalette();

  std::string result;
  int x = at.x;
  int y = at.y;
  // A click on a title to the right of the open menu opens that one next, in the same call.
  for (const DropDownMenu& menu : kMenus) {
    if (OpensAt(menu, x, y)) {
      DrawDropDown(menu);
      result = RunDropDown(menu, x, y);
    }
  }
  return result;
}

}  // namespace shell
