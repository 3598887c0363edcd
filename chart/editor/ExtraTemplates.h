#pragma once
// The gallery's template builder with two sample charts more: "Financial Stocks" and "XYZ Data".
#include "chart/editor/Gallery.h"

class TZebProTemplate : public TZebTemplate {
    TV_CLASS(TZebProTemplate, TZebTemplate)
public:
    using TZebTemplate::TZebTemplate;
    void CreateTemplates() override;
};
