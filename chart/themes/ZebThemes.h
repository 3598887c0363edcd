#pragma once
// The chart themes: fifteen looks, each a stored theme chart whose look is copied onto a chart,
// then the series' marks adjusted; the list of theme classes, copying a look from any chart or
// chart file, setting every font of a chart, and spreading a colour scheme over one.
#include <vector>

#include "chart/core/ChartThemes.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Types.h"

class TCustomChart;
class TGridBandTool;
class TMetaClass;

// The registered theme classes, in the gallery's order.
class TThemesList {
public:
    int Count() const { return static_cast<int>(classes_.size()); }
    const TMetaClass* GetThemeClass(int index) const { return classes_.at(static_cast<size_t>(index)); }
    void Add(const TMetaClass& cls) { classes_.push_back(&cls); }

    // Palette, panel, legend, titles, walls, axes and 3-D view of source onto target; source (with
    // its series) becomes target's template chart, which target keeps until the next look.
    static void CopyChartLook(TCustomChart* target, TCustomChart* source);
    // The look of a chart file; a missing or unreadable file raises and leaves the chart as it was.
    static void ApplyThemeFile(TCustomChart* chart, const String& fileName);
    static void SetChartFontName(TCustomChart* chart, const String& name);
    // Every font's size plus delta, at least 0.1 points.
    static void ResizeChartFonts(TCustomChart* chart, int delta);
    // Backgrounds, pens, fonts, the back wall and the other walls each take the next colour from
    // offset on (0 when offset lies past the end).
    static void ApplyColorScheme(TCustomChart* chart, const std::vector<TColor>& colors, int offset);
    // The folder of the editor's "VCLThemesPath", empty when it does not exist.
    static String ReadThemesPath();

private:
    std::vector<const TMetaClass*> classes_;
};

// Made by the unit's start; none before it and after its end.
TThemesList* ChartThemes();
// The extra colour schemes.
const std::vector<std::vector<TColor>>& ExtraColorPalettes();
// Appends a scheme; with swap the colours are web order 0xRRGGBB.
void AddColorPalette(const std::vector<TColor>& colors, bool swap);

// Makes, applies and frees a theme of cls on chart, then selects paletteIndex unless it is -1.
void ApplyThemeClass(const TMetaClass& cls, TCustomChart* chart, int paletteIndex);
// The look of the named theme chart resource; a missing one raises naming it, the chart unchanged.
void ApplyThemeResource(TCustomChart* chart, const String& name);

class TDefaultTheme : public TChartTheme {
    TV_CLASS(TDefaultTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TExcelTheme : public TChartTheme {
    TV_CLASS(TExcelTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TClassicTheme : public TChartTheme {
    TV_CLASS(TClassicTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TBusinessTheme : public TDefaultTheme {
    TV_CLASS(TBusinessTheme, TDefaultTheme)
public:
    using TDefaultTheme::TDefaultTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TWebTheme : public TDefaultTheme {
    TV_CLASS(TWebTheme, TDefaultTheme)
public:
    using TDefaultTheme::TDefaultTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TWindowsXPTheme : public TBusinessTheme {
    TV_CLASS(TWindowsXPTheme, TBusinessTheme)
public:
    using TBusinessTheme::TBusinessTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TBlueSkyTheme : public TChartTheme {
    TV_CLASS(TBlueSkyTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TFlatTheme : public TChartTheme {
    TV_CLASS(TFlatTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TOperaTheme : public TChartTheme {
    TV_CLASS(TOperaTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TBlackIsBackTheme : public TChartTheme {
    TV_CLASS(TBlackIsBackTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TGrayscaleTheme : public TChartTheme {
    TV_CLASS(TGrayscaleTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TSpeedTheme : public TChartTheme {
    TV_CLASS(TSpeedTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
};

class TFactsTheme : public TChartTheme {
    TV_CLASS(TFactsTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
    // The grid-band tool made or found (by its Tag).
    TGridBandTool* GridBand() const { return gridBand_; }

private:
    TGridBandTool* gridBand_ = nullptr;
};

// The two themes that finish with their own adjustment of the chart.
class TLookoutTheme : public TChartTheme {
    TV_CLASS(TLookoutTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
    void AdjustChart() override;
};

class TAndrosTheme : public TChartTheme {
    TV_CLASS(TAndrosTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ApplyTheme() override;
    String GetDescription() const override;
    void AdjustChart() override;
};

// Tag of the grid-band tool the facts theme makes.
inline constexpr int FactsGridBandTag = 0x998877;

void StartThemesUnit();
void StopThemesUnit();
