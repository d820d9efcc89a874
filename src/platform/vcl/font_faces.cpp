#include "platform/vcl/font_faces.h"

namespace {

struct StandIns {
    std::string_view face;
    std::vector<std::string_view> standIns;
};

const StandIns kStandIns[] = {
    {"Arial Narrow", {"Liberation Sans Narrow"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
};

}  // namespace

std::vector<std::string> FaceCandidates(std::string_view name) {
    std::vector<std::string> faces{std::string(name)};
    for (const StandIns& entry : kStandIns) {
        if (entry.face == name)
            faces.insert(faces.end(), entry.standIns.begin(), entry.standIns.end());
    }
    return faces;
}
