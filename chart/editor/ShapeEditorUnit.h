#pragma once
// The framed-shape editors and the chart pages built on them (titles, legend, walls): their stored
// descriptions and their classes registered by name, so that shapes and the chart editor find them.
void RegisterShapeEditorResources();
void StartShapeEditorUnit();
void StopShapeEditorUnit();
