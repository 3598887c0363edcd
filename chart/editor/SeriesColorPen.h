#pragma once
// A colour the user gives a series in the editor reaches its line pen too.
class TChartSeries;

// The line pen of a line series takes the series' colour. The pen otherwise keeps a colour of its
// own (the main chart's X line stores a red pen beside its series colour), and the 3-D ribbon's
// edges and the Border page, which show that pen, would go on showing the old colour. Other series
// are left as they are.
void PenFollowsSeriesColor(TChartSeries& series);
