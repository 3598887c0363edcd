#pragma once
// Registration of the tools over grid and palette series among the engine's tool types (counting
// its starts).
void StartGridToolsUnit();
void StopGridToolsUnit();
