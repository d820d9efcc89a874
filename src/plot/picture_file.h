#pragma once

#include <QSize>

#include <string>

class QGraphicsScene;

// Whether a picture's name asks for PNG or SVG (its ending, in any case);
// false for any other name.
bool IsPictureName(const std::string& path);

// The picture of a file drawn without -o: a PNG beside it, named after it
// ("results.txt.gz" gives "results.png").
std::string PictureBeside(const std::string& input);

// A picture's file, PNG or SVG by its name, opened before the input is read
// so that a folder that cannot take it is told at once. It is written to a
// temporary file beside it that takes the name only when whole: a failure
// (EPlotFileError, with the system's reason: "p.png: cannot write: File too
// large"), or an object destroyed unwritten, leaves neither a half-written
// picture nor the temporary.
class PictureFile {
public:
    explicit PictureFile(std::string path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // Renders the scene's `size` into the file and gives it its name.
    void Write(QGraphicsScene& scene, QSize size);

private:
    std::string path_;
    std::string temporary_;
    int descriptor_ = -1;
    bool written_ = false;
};
