// Every gallery entry of the tower, vector, 3-D point and bubble, bubble cloud and triangulated
// surface series: the gallery's sample and sub-style on a titled chart, compared with golden
// pictures that someone has looked at.
#include <functional>
#include <string>

#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"
#include "tests/chart/support/SamplePicture.h"
#include "tests/support/SourceDir.h"

namespace {

// Golden pictures are compared for the gallery styles of six series classes, plus one hand-made
// bubble cloud. A template counts the styles a class lists, then renders one picture per style
// number through a callback that fills a prepared chart. The picture name is built from the series
// name and the style number, so reordering a class's styles pairs them with the wrong golden
// files.
class ScatteredPictures : public Grid3DSuite {};

template <class S>
void ExpectGalleryPictures(const char* name, bool view3D = true)
{
    int styles = 0;
    {
        // The probe has neither owner nor chart and lives just long enough to count the styles;
        // the callback ignores their names.
        S probe(nullptr);
        probe.ListGalleryStyles([&](const String&) { ++styles; });
    }
    // Style numbers start at 0, so the first tower picture is called tower_gallery_0.
    for (int style = 0; style < styles; ++style)
        testsupport::ExpectSamplePicture(TV_SOURCE_DIR + "/tests/chart/series_ext/grid3d/golden",
                                         std::string(name) + "_gallery_" + std::to_string(style), view3D,
                                         [style](TComponent& root, TChart& chart) {
                                             // Owned by the root the callback receives, so nothing
                                             // is deleted here.
                                             auto* s = new S(&root);
                                             s->SetParentChart(&chart);
                                             // The sample goes in first and the style is applied
                                             // on top of it; the other way round, the preview
                                             // setup could overwrite what the style had set.
                                             s->SetupGalleryPreview();
                                             s->ApplyGalleryStyle(style);
                                         });
}

}  // namespace

TEST_F(ScatteredPictures, Tower) { ExpectGalleryPictures<TTowerSeries>("tower"); }
TEST_F(ScatteredPictures, Vector3D) { ExpectGalleryPictures<TVector3DSeries>("vector3d"); }
TEST_F(ScatteredPictures, Point3D) { ExpectGalleryPictures<TPoint3DSeries>("point3d"); }
TEST_F(ScatteredPictures, Bubble3D) { ExpectGalleryPictures<TBubble3DSeries>("bubble3d"); }
// The cloud is the one gallery set rendered with the 3-D view off.
TEST_F(ScatteredPictures, BubbleCloud) { ExpectGalleryPictures<TBubbleCloudSeries>("bubblecloud", false); }
TEST_F(ScatteredPictures, TriSurface) { ExpectGalleryPictures<TTriSurfaceSeries>("trisurface"); }

// A cloud as a program makes it: labelled values, its own marks (white, sized to the bubbles).
TEST_F(ScatteredPictures, BubbleCloudWithMarks)
{
    testsupport::ExpectSamplePicture(TV_SOURCE_DIR + "/tests/chart/series_ext/grid3d/golden", "bubblecloud_marks", false,
                                     [](TComponent& root, TChart& chart) {
                                         auto* s = new TBubbleCloudSeries(&root);
                                         s->SetParentChart(&chart);
                                         const char* names[] = {"Oak", "Ash", "Elm", "Fir", "Yew", "Box", "Bay", "Fig"};
                                         const double values[] = {40, 25, 18, 33, 9, 14, 22, 6};
                                         // Names and values are paired by index, so both arrays
                                         // and the loop bound of 8 must change together.
                                         for (int i = 0; i < 8; ++i) s->AppendMainValue(values[i], names[i]);
                                         s->SetColorEachPoint(true);
                                         s->SetSeparation(2);
                                         // Makes the separation of 2 a distance in pixels.
                                         s->SetSeparationUnits(muPixels);
                                     });
}
