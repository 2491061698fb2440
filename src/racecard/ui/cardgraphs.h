#pragma once

#include "racecard/cardstate.h"

class QPainter;

// The race card's body-weight graph (tab 7) and index graph (tab 6) of one runner, painted onto
// any painter over (0, 0, width, height). A runner without values gets the background alone.
namespace kv::racecard {

void DrawWeightGraph(QPainter &painter, int width, int height, const CardState &card, int i);
// `baseline`: the class baseline of the card's race, 0 for none.
void DrawIndexGraph(QPainter &painter, int width, int height, const CardState &card, int i, int baseline);

// The graphs' shared parts, for other graphs of the card: the background and frame, the title
// box with the horse name, a column's line and date box, and one run's box at (x, y).
void DrawGraphBackground(QPainter &painter, int width, int height);
void DrawGraphTitle(QPainter &painter, const CardState &card, int i);
void DrawGraphColumn(QPainter &painter, int x, int height, std::string_view dateText);

} // namespace kv::racecard
