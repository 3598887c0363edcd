#pragma once
// Item indexes of the export dialog's data formats (RGText) and chart file formats (CBNativeFormat).
enum { dfText, dfXML, dfHTML, dfExcel, dfJSON };
enum { nfBinary, nfText, nfXML };
