#pragma once
// OpenCanvasType: the purpose of a design in progress, carried from the canvas slot chooser
// through the set-up pages, the idol chooser and the profile input page. The slot chooser
// (editor) spells it OpenCanvasPopup::OpenCanvasType; the pages and the profile form below it need it too.

enum class OpenCanvasType : int {
    None = 0,
    NewMode = 1,        // blank design
    OpenMode = 2,       // continue a saved design
    AutoMode = 3,       // framework design
    DownloadedMode = 4, // design from the gallery
    UploadMode = 5,     // choose a design to publish
};
