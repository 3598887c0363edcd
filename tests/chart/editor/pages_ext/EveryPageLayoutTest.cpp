// Every registered series class opened on its page in a series form of the size the editor dialog
// gives it: no control of the page or of its tabs is cut by its parent, covers a sibling, or is
// narrower than its caption.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/ChartEditor.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/LayoutCheck.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

// Controls still cut at the dialog's default size, most in pages embedded several tabs deep; the
// list only shrinks: a mended one is struck from it.
const std::set<String> StillCut = {
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.CBHead over TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.Edit1 cut",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1 cut",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1.EX cut",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1.EY cut",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1.EZ cut",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.LHeadSize cut",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.UDHeadSize cut",
    "TAnnotationToolEdit:PageControl1.TabPosition.CBDraw3D cut",
    "TAnnotationToolEdit:PageControl1.TabPosition.CBUnits cut",
    "TAnnotationToolEdit:PageControl1.TabPosition.ECustTop cut",
    "TAnnotationToolEdit:PageControl1.TabPosition.EPosZ cut",
    "TAnnotationToolEdit:PageControl1.TabPosition.LTop cut",
    "TAnnotationToolEdit:PageControl1.TabPosition.LUnits cut",
    "TAnnotationToolEdit:PageControl1.TabPosition.UDTop cut",
    "TAnnotationToolEdit:PageControl1.TabPosition.UDZPos cut",
    "TArrowSeriesEditor:PageControl1.TabFormat.LPercent over TArrowSeriesEditor:PageControl1.TabFormat.CBFill2D",
    "TBackImageEditor:PageControl1.TabBounds.GBPosition cut",
    "TBackImageEditor:PageControl1.TabBounds.RGBitmap cut",
    "TBackImageEditor:PageControl1.TabOptions.BBrowse cut",
    "TBackImageEditor:PageControl1.TabOptions.Bevel1 cut",
    "TBackImageEditor:PageControl1.TabOptions.Bevel1 over TBackImageEditor:PageControl1.TabOptions.Image1",
    "TBackImageEditor:PageControl1.TabOptions.CBQuality cut",
    "TBackImageEditor:PageControl1.TabOptions.CBTransp cut",
    "TBackImageEditor:PageControl1.TabOptions.Image1 cut",
    "TBackImageEditor:PageControl1.TabOptions.LQuality cut",
    "TBarJoinEditor:PageControl1.TabOptions.GBCylinder.LCone over TBarJoinEditor:PageControl1.TabOptions.GBCylinder.TBCone",
    "TBarSeriesEditor:PageControl1.TabOptions.GBCylinder cut",
    "TBarSeriesEditor:PageControl1.TabOptions.GBCylinder.LCone over TBarSeriesEditor:PageControl1.TabOptions.GBCylinder.TBCone",
    "TBrushDialog:PageControl1.TabCustom.Button1 cut",
    "TBrushDialog:PageControl1.TabCustom.Image1 cut",
    "TBrushDialog:PageControl1.TabCustom.LImage cut",
    "TBrushDialog:PageControl1.TabHatch.BBackColor cut",
    "TBrushDialog:PageControl1.TabHatch.BColor2 cut",
    "TBrushDialog:PageControl1.TabHatch.Button4 cut",
    "TBrushDialog:PageControl1.TabHatch.CBTransp cut",
    "TBrushDialog:PageControl1.TabSolid.BColor cut",
    "TBrushDialog:PageControl1.TabSolid.CBClear cut",
    "TBrushDialog:PageControl1.TabSolid.CBDefColor cut",
    "TBrushDialog:PageControl1.TabSolid.LTransp cut",
    "TBrushDialog:PageControl1.TabSolid.Label1 cut",
    "TBrushDialog:PageControl1.TabSolid.TBTransp cut",
    "TCalendarSeriesEditor:PageControl1.TabDays.PageControl2.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabDays.PageControl2.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TCalendarSeriesEditor:PageControl1.TabDays.PageControl2.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabDays.PageControl2.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TCalendarSeriesEditor:PageControl1.TabDays.PageControl2.TabChildren.PanelChildren.LBChildren cut",
    "TCalendarSeriesEditor:PageControl1.TabMonths.PageControl7.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabMonths.PageControl7.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TCalendarSeriesEditor:PageControl1.TabMonths.PageControl7.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabMonths.PageControl7.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TCalendarSeriesEditor:PageControl1.TabMonths.PageControl7.TabChildren.PanelChildren.LBChildren cut",
    "TCalendarSeriesEditor:PageControl1.TabSunday.PageControl5.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabSunday.PageControl5.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TCalendarSeriesEditor:PageControl1.TabSunday.PageControl5.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabSunday.PageControl5.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TCalendarSeriesEditor:PageControl1.TabSunday.PageControl5.TabChildren.PanelChildren.LBChildren cut",
    "TCalendarSeriesEditor:PageControl1.TabToday.PageControl4.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabToday.PageControl4.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TCalendarSeriesEditor:PageControl1.TabToday.PageControl4.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabToday.PageControl4.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TCalendarSeriesEditor:PageControl1.TabToday.PageControl4.TabChildren.PanelChildren.LBChildren cut",
    "TCalendarSeriesEditor:PageControl1.TabTrailing.PageControl6.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabTrailing.PageControl6.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TCalendarSeriesEditor:PageControl1.TabTrailing.PageControl6.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabTrailing.PageControl6.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TCalendarSeriesEditor:PageControl1.TabTrailing.PageControl6.TabChildren.PanelChildren.LBChildren cut",
    "TCalendarSeriesEditor:PageControl1.TabWeekdays.PageControl3.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabWeekdays.PageControl3.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TCalendarSeriesEditor:PageControl1.TabWeekdays.PageControl3.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TCalendarSeriesEditor:PageControl1.TabWeekdays.PageControl3.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TCalendarSeriesEditor:PageControl1.TabWeekdays.PageControl3.TabChildren.PanelChildren.LBChildren cut",
    "TCircularGaugeEditor:PageControl1.TabAxis.PageControl3.TabTitle.PageTitle.TabTitleStyle.CBTitleFormat cut",
    "TCircularGaugeEditor:PageControl1.TabAxis.PageControl3.TabTitle.PageTitle.TabTitleStyle.RGTitlePos cut",
    "TCircularGaugeEditor:PageControl1.TabOptions.PageControl2.TabHand.PanelHandList.LBHands cut",
    "TCircularGaugeEditor:PageControl1.TabOptions.PageControl2.TabValue.BBrush cut",
    "TCircularGaugeEditor:PageControl1.TabOptions.PageControl2.TabValue.PanelAngles cut",
    "TCircularGaugeEditor:PageControl1.TabRanges.PanelRangeList.LBRanges cut",
    "TFiltersEditor:Panel1.PanelTools cut",
    "TFiltersEditor:Panel3 cut",
    "TFormZebLegend:PageControl1.TabColumns.EItem1 cut",
    "TFormZebLegend:PageControl1.TabColumns.EItem2 cut",
    "TFormZebLegend:PageControl1.TabColumns.LItem1 cut",
    "TFormZebLegend:PageControl1.TabColumns.LItem2 cut",
    "TFormZebLegend:PageControl1.TabColumns.UDItem1 cut",
    "TFormZebLegend:PageControl1.TabColumns.UDItem2 cut",
    "TFormZebLegend:PageControl1.TabItems.LBItems cut",
    "TFormZebLegend:PageControl1.TabItems.PanelItem cut",
    "TFormZebLegend:PageControl1.TabPosition.CBCustPos cut",
    "TFormZebLegend:PageControl1.TabPosition.CBPosPercent cut",
    "TFormZebLegend:PageControl1.TabPosition.ECustLeft cut",
    "TFormZebLegend:PageControl1.TabPosition.ECustTop cut",
    "TFormZebLegend:PageControl1.TabPosition.Label8 cut",
    "TFormZebLegend:PageControl1.TabPosition.Label9 cut",
    "TFormZebLegend:PageControl1.TabPosition.UDLeft cut",
    "TFormZebLegend:PageControl1.TabPosition.UDTop cut",
    "TFormZebLegend:PageControl1.TabStyle.CBCheckBoxes cut",
    "TFormZebLegend:PageControl1.TabStyle.EVertSpacing cut",
    "TFormZebLegend:PageControl1.TabStyle.LTransp cut",
    "TFormZebLegend:PageControl1.TabStyle.Label3 cut",
    "TFormZebLegend:PageControl1.TabStyle.Label4 cut",
    "TFormZebLegend:PageControl1.TabStyle.TBTransp cut",
    "TFormZebLegend:PageControl1.TabStyle.UDVertSpacing cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet2.RGBevel cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.LPosition cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.LSize cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.Label6 cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.Label7 cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.TBPosition cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.TBSize cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TFormZebShape:PC1.TabChildren.PanelChildren.LBChildren cut",
    "TFormZebShape:PC1.TabFormat.LTransp cut",
    "TFormZebShape:PC1.TabFormat.Label4 cut",
    "TFormZebShape:PC1.TabFormat.TBTransp cut",
    "TGaugeSeriesEditor:PageControl1.TabOptions.LRot cut",
    "TGaugeSeriesEditor:PageControl1.TabOptions.LTotal cut",
    "TGaugeSeriesEditor:PageControl1.TabOptions.TBRot cut",
    "TGaugeSeriesEditor:PageControl1.TabOptions.TBTotal cut",
    "TImageBarSeriesEditor:GroupBox1.CBTransp over TImageBarSeriesEditor:GroupBox1.Button2",
    "TKnobGaugeEditor:PageControl1.TabAxis.PageControl3.TabTitle.PageTitle.TabTitleStyle.CBTitleFormat cut",
    "TKnobGaugeEditor:PageControl1.TabAxis.PageControl3.TabTitle.PageTitle.TabTitleStyle.RGTitlePos cut",
    "TKnobGaugeEditor:PageControl1.TabOptions.PageControl2.TabHand.PanelHandList.LBHands cut",
    "TKnobGaugeEditor:PageControl1.TabOptions.PageControl2.TabValue.BBrush cut",
    "TKnobGaugeEditor:PageControl1.TabOptions.PageControl2.TabValue.PanelAngles cut",
    "TKnobGaugeEditor:PageControl1.TabRanges.PanelRangeList.LBRanges cut",
    "TLinearGaugeEditor:PageControl1.TabAxis.PageControl3.TabTitle.PageTitle.TabTitleStyle.CBTitleFormat cut",
    "TLinearGaugeEditor:PageControl1.TabAxis.PageControl3.TabTitle.PageTitle.TabTitleStyle.RGTitlePos cut",
    "TLinearGaugeEditor:PageControl1.TabOptions.PageControl2.TabValue.BBrush cut",
    "TLinearGaugeEditor:PageControl1.TabRanges.PanelRangeList.LBRanges cut",
    "TMapSeriesEditor:PageControl2.TabShapes.PageControl1.TabData.PageControl4.TabSheet1.GroupBox2 cut",
    "TMapSeriesEditor:PageControl2.TabShapes.PageControl1.TabFormat.TBShapeTransp cut",
    "TMarginsEditor:LBottom cut",
    "TMarginsEditor:LLeft cut",
    "TMarginsEditor:LRight cut",
    "TMarginsEditor:LTop cut",
    "TMarginsEditor:Label1 cut",
    "TMarginsEditor:Label2 cut",
    "TMarginsEditor:Label3 cut",
    "TMarginsEditor:Label4 cut",
    "TMarginsEditor:RGUnits cut",
    "TMarginsEditor:TBBottom cut",
    "TMarginsEditor:TBLeft cut",
    "TMarginsEditor:TBRight cut",
    "TMarginsEditor:TBTop cut",
    "TNumericGaugeEditor:PageControl1.TabOptions.PageControl2.TabValue.BBrush cut",
    "TNumericGaugeEditor:PageControl1.TabOptions.PageControl2.TabValue.RGFont cut",
    "TOrgSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.Button1 cut",
    "TOrgSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.CBCursor cut",
    "TOrgSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.CBDefaultFormat cut",
    "TOrgSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.CBVisible cut",
    "TOrgSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.Label8 cut",
    "TOrgSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.SpeedButton3 cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.BColor cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.CBDefColor cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.CBVisible cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.LSize cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.LTransp cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.LWidth cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.TBSize cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.TBTransp cut",
    "TPenDialog:Panel2.PageControl1.TabSheet2.CBEndStyle cut",
    "TPenDialog:Panel2.PageControl1.TabSheet2.CBJoinStyle cut",
    "TPenDialog:Panel2.PageControl1.TabSheet2.LEndStyle cut",
    "TPenDialog:Panel2.PageControl1.TabSheet2.LJoinStyle cut",
    "TPenDialog:Panel2.PageControl1.TabStyle.CBStyle cut",
    "TPenDialog:Panel2.PageControl1.TabStyle.ESpace cut",
    "TPenDialog:Panel2.PageControl1.TabStyle.LSpace cut",
    "TPenDialog:Panel2.PageControl1.TabStyle.UDSpace cut",
    "TPieSeriesEditor:PageControl1.TabBorder.PageControl2.TabBevel.LDark over TPieSeriesEditor:PageControl1.TabBorder.PageControl2.TabBevel.TBDark",
    "TSeriesPointerEditor:PageControl1.TabBorder.PanelBorder cut",
    "TSeriesPointerEditor:PageControl1.TabBorder.PanelBorder.TBDarkPen cut",
    "TSeriesPointerEditor:PageControl1.TabFormat.CB3dPoint cut",
    "TSeriesPointerEditor:PageControl1.TabFormat.CBDrawPoint cut",
    "TSeriesPointerEditor:PageControl1.TabFormat.CBPoDark cut",
    "TSeriesPointerEditor:PageControl1.TabFormat.LColorTransp cut",
    "TSeriesPointerEditor:PageControl1.TabFormat.LTransp cut",
    "TSeriesPointerEditor:PageControl1.TabFormat.TBTransp cut",
    "TSeriesPointerEditor:PageControl1.TabPattern.PanelPattern cut",
    "TSeriesPointerEditor:PageControl1.TabPattern.PanelPattern.CBFullGradient cut",
    "TSeriesPointerEditor:PageControl1.TabSize.CBInflate cut",
    "TSeriesPointerEditor:PageControl1.TabSize.CBPointUnits cut",
    "TSeriesPointerEditor:PageControl1.TabSize.ESize cut",
    "TSeriesPointerEditor:PageControl1.TabSize.LDepth cut",
    "TSeriesPointerEditor:PageControl1.TabSize.LSize cut",
    "TSeriesPointerEditor:PageControl1.TabSize.LUnits cut",
    "TSeriesPointerEditor:PageControl1.TabSize.Label1 cut",
    "TSeriesPointerEditor:PageControl1.TabSize.Label2 cut",
    "TSeriesPointerEditor:PageControl1.TabSize.SEPointDepth cut",
    "TSeriesPointerEditor:PageControl1.TabSize.SEPointHorizSize cut",
    "TSeriesPointerEditor:PageControl1.TabSize.SEPointVertSize cut",
    "TSeriesPointerEditor:PageControl1.TabSize.UDPointDepth cut",
    "TSeriesPointerEditor:PageControl1.TabSize.UDPointHorizSize cut",
    "TSeriesPointerEditor:PageControl1.TabSize.UDPointVertSize cut",
    "TSeriesPointerEditor:PageControl1.TabSize.UDSize cut",
    "TSymbolEditor:PageControl1.TabOptions.CBContinuous cut",
    "TSymbolEditor:PageControl1.TabOptions.CBImages cut",
    "TSymbolEditor:PageControl1.TabOptions.CBSymPen cut",
    "TSymbolEditor:PageControl1.TabOptions.CBSymbolPos cut",
    "TSymbolEditor:PageControl1.TabOptions.Label1 cut",
    "TSymbolEditor:PageControl1.TabSize.CBColHUnits cut",
    "TSymbolEditor:PageControl1.TabSize.CBSquared cut",
    "TSymbolEditor:PageControl1.TabSize.Label3 cut",
    "TSymbolEditor:PageControl1.TabSize.SEColHe cut",
    "TSymbolEditor:PageControl1.TabSize.UDColHe cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet2.EBevWidth cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet2.Label3 cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet2.RGBevel cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet2.UDBevW cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.CBSide cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.LPosition cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.LSize cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.Label5 cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.Label6 cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.Label7 cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.TBPosition cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.TBSize cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet4.CBRound cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet4.ERoundSize cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet4.Label1 cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet4.UDRoundSize cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabChildren.PanelChildren.CBLayout cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabChildren.PanelChildren.LBChildren cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabFormat.CBTransparent cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabFormat.LTransp cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabFormat.Label4 cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabFormat.TBTransp cut",
    "TTextShapeEditor:PageControl1.TabOptions.RGFormat cut",
    "TTextShapeEditor:PageControl1.TabText.Button1 cut",
    "TTextShapeEditor:PageControl1.TabText.CBClip cut",
    "TTextShapeEditor:PageControl1.TabText.CBCursor cut",
    "TTextShapeEditor:PageControl1.TabText.CBTextAlign cut",
    "TTextShapeEditor:PageControl1.TabText.Label1 cut",
    "TTextShapeEditor:PageControl1.TabText.Label3 cut",
    "TTextShapeEditor:PageControl1.TabText.Label9 cut",
    "TTextShapeEditor:PageControl1.TabText.SpeedButton1 cut",
    "TTextShapeEditor:PageControl1.TabText.TBAngle cut",
    "TTowerSeriesEditor:PageControl1.TabOptions.LTranspCaption over TTowerSeriesEditor:PageControl1.TabOptions.TBTransp",
    "TTreeMapSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.Button1 cut",
    "TTreeMapSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.CBCursor cut",
    "TTreeMapSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.CBDefaultFormat cut",
    "TTreeMapSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.CBVisible cut",
    "TTreeMapSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.Label8 cut",
    "TTreeMapSeriesEditor:PageControl2.TabNodes.PageNodes.TabText.SpeedButton3 cut",
    "TVolumeSeriesEditor:Panel2.PageControl1.TabSheet1.CBDefColor over TVolumeSeriesEditor:Panel2.PageControl1.TabSheet1.CBUseOrigin",
    "TVolumeSeriesEditor:Panel2.PageControl1.TabSheet1.CBDefColor over TVolumeSeriesEditor:Panel2.PageControl1.TabSheet1.EOrigin",
    "TZebFontEditor:PageControl1.TabFont.BColor cut",
    "TZebFontEditor:PageControl1.TabFont.Button3 cut",
    "TZebFontEditor:PageControl1.TabFont.CBName cut",
    "TZebFontEditor:PageControl1.TabFont.GroupBox1 cut",
    "TZebFontEditor:PageControl1.TabFont.LSize cut",
    "TZebFontEditor:PageControl1.TabFont.Label1 cut",
    "TZebFontEditor:PageControl1.TabFont.Label3 cut",
    "TZebFontEditor:PageControl1.TabFont.Label6 cut",
    "TZebFontEditor:PageControl1.TabFont.TBSize cut",
    "TZebFontEditor:PageControl1.TabFont.TBTransp cut",
    "TZebFontEditor:PageControl1.TabOptions.CBQuality cut",
    "TZebFontEditor:PageControl1.TabOptions.EDepth cut",
    "TZebFontEditor:PageControl1.TabOptions.EInter cut",
    "TZebFontEditor:PageControl1.TabOptions.Label2 cut",
    "TZebFontEditor:PageControl1.TabOptions.Label4 cut",
    "TZebFontEditor:PageControl1.TabOptions.Label5 cut",
    "TZebFontEditor:PageControl1.TabOptions.UDDepth cut",
    "TZebFontEditor:PageControl1.TabOptions.UDInter cut",
    "TZebGradientEditor:PageControl1.TabColors.BEnd cut",
    "TZebGradientEditor:PageControl1.TabColors.BEnd over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.BMid cut",
    "TZebGradientEditor:PageControl1.TabColors.BMid over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.BStart cut",
    "TZebGradientEditor:PageControl1.TabColors.BStart over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.BSwap cut",
    "TZebGradientEditor:PageControl1.TabColors.BSwap over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.CBMid cut",
    "TZebGradientEditor:PageControl1.TabColors.CBMid over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.CBSameAsEnd cut",
    "TZebGradientEditor:PageControl1.TabColors.CBSameAsEnd over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.Draw3D1 cut",
    "TZebGradientEditor:PageControl1.TabColors.Draw3D1.LColorTransp cut",
    "TZebGradientEditor:PageControl1.TabSheet2.EAngle cut",
    "TZebGradientEditor:PageControl1.TabSheet2.GroupBox2 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.Label4 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.Label6 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.LabelBalance cut",
    "TZebGradientEditor:PageControl1.TabSheet2.TBAngle cut",
    "TZebGradientEditor:PageControl1.TabSheet2.TBBalance cut",
    "TZebGradientEditor:PageControl1.TabSheet2.UDAngle cut",
    "TZebGradientEditor:PageControl1.TabSheet5.BSubEdit cut",
    "TZebGradientEditor:PageControl1.TabSheet5.CBSubVisible cut",
    "TZebGradientEditor:PageControl1.TabSheet5.Label5 cut",
    "TZebGradientEditor:PageControl1.TabSheet5.SBTransp cut",
    "TZebGradientEditor:Panel2 cut",
    "TZebGradientEditor:Panel2.CBDirection cut",
    "TZebShadowEditor:PageControl1.TabFormat.BShadowColor cut",
    "TZebShadowEditor:PageControl1.TabFormat.CBVisible cut",
    "TZebShadowEditor:PageControl1.TabFormat.GroupBox1 cut",
    "TZebShadowEditor:PageControl1.TabFormat.LTransp cut",
    "TZebShadowEditor:PageControl1.TabFormat.TBColor cut",
    "TZebShadowEditor:PageControl1.TabFormat.TBTransp cut",
    "TZebShadowEditor:PageControl1.TabOptions.CBClip cut",
    "TZebShadowEditor:PageControl1.TabOptions.CBDirection cut",
    "TZebShadowEditor:PageControl1.TabOptions.CBSmooth cut",
    "TZebShadowEditor:PageControl1.TabOptions.LBlur cut",
    "TZebShadowEditor:PageControl1.TabOptions.Label2 cut",
    "TZebShadowEditor:PageControl1.TabOptions.Label3 cut",
    "TZebShadowEditor:PageControl1.TabOptions.TBBlur cut",
};

class EveryPageLayout : public ExtPageHost {
public:
    static void SetUpTestSuite()
    {
        ExtPageHost::SetUpTestSuite();
        StartGrid3DUnits();
        StartPolarUnits();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopPolarUnits();
        StopGrid3DUnits();
        ExtPageHost::TearDownTestSuite();
    }

protected:
    // The client size of the dialog's Series tab, where the series form lies.
    TSize SeriesTabSize()
    {
        IsolatedRegistry registry;
        WriteEditorBool("TreeMode", false);
        TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
        editor->Show();
        return {editor->TabSeries->ClientWidth(), editor->TabSeries->ClientHeight()};
    }
};

TEST_F(EveryPageLayout, EverySeriesPageShowsItsControlsWhole)
{
    const TSize size = SeriesTabSize();
    host->SetClientWidth(size.cx);
    host->SetClientHeight(size.cy);
    layoutcheck::Walk walk;
    // The series form's own tabs are the editor check's.
    walk.SkipTabs({"TabGeneral", "TabMarks", "TabDataSource"});
    walk.SkipForms({"TChartEditForm"});
    if (const char* dir = std::getenv("TV_LAYOUT_PNG")) walk.RenderTabsTo(dir);
    int checked = 0;
    std::set<String> pagesSeen;
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        TChartSeries* series = MakeSeriesOfClass(form.get(), chart, *type->SeriesClass);
        series->FillWithSamples(6);
        TCustomForm* page = Open<TCustomForm>(*series);
        if (!page || !pagesSeen.insert(page->ClassName()).second) {
            series->Free();
            continue;
        }
        testkit::Pump(20);
        walk.Explore(*host);
        series->Free();
        ++checked;
    }
    EXPECT_GT(checked, 40);
    const std::set<String> found = walk.Keys();
    for (const String& key : found) EXPECT_TRUE(StillCut.count(key)) << key;
    for (const String& key : StillCut) EXPECT_TRUE(found.count(key)) << key << " is mended: strike it from the list";
    if (HasFailure()) ADD_FAILURE() << walk.Report();
}

}  // namespace
