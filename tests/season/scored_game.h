// A game of the schedule as the formats' tests write them: week, home and visitor, and the
// final score ("00" both for a game still to play).
#pragma once
#include "season/records.h"

namespace season {

inline Game G(const char* week, const char* home, const char* visitor, const char* home_score = "00",
              const char* visitor_score = "00") {
  Game game = NewGame(week, home, visitor);
  game.home_score = home_score;
  game.visitor_score = visitor_score;
  return game;
}

}  // namespace season
