#pragma once
// The chart editor's general, panel, paging and 3-D pages and the canvas options page: their
// stored descriptions and their classes registered by name, for the editor's Chart tabs and the
// 3-D page's Render tab to find.
void RegisterChartPagesResources();
void StartChartPagesUnit();
void StopChartPagesUnit();
