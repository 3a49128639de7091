// The spreads and scores screens: the week's game list (screens/game_list.h) in its spreads or
// scores variant, and the editors its ENTER buttons open, which store the game's new values and
// rewrite its line so the list shows them.
#pragma once
#include <string>

#include "screens/game_list.h"
#include "ui/button.h"
#include "ui/screen_kit.h"

namespace entry {

// The spread editor's choice of the favourite: the home team's button (first) answers from
// x 100, left of where it is drawn; both answer down to screen y 280. The labels are the teams'
// names.
inline constexpr ui::ChoiceBox kFavouriteBox{
    .panel = {.left = 100, .top = 100, .right = 500, .bottom = 200},
    .answers = {{
        {.drawn = {.left = 120, .top = 170, .right = 280, .bottom = 190},
         .hit = {.left = 100, .top = 170, .right = 280, .bottom = 280},
         .label = {.x = 130, .y = 173}},
        {.drawn = {.left = 320, .top = 170, .right = 480, .bottom = 190},
         .hit = {.left = 320, .top = 170, .right = 480, .bottom = 280},
         .label = {.x = 335, .y = 173}},
    }},
};

// The list screens. Each returns when EXIT is clicked, or at once (after a message) for a week
// without games.
void EnterSpreads(const std::string& week_code);
void EnterScores(const std::string& week_code);

// The editors of row `row` (from 1) of the list's lines; each leaves the viewport cleared.
void EditSpread(screens::GameLines& lines, int row);
void EditScores(screens::GameLines& lines, int row);

}  // namespace entry
