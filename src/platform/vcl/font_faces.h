#pragma once

#include <string>
#include <string_view>
#include <vector>

// The faces that may draw the face `name`, best first: the face itself, then
// the faces that stand in for it where it is not installed, metric-compatible
// ones first ("Liberation Sans Narrow" for "Arial Narrow"; "Liberation Sans",
// then "DejaVu Sans", for "MS Sans Serif"). The same on every platform: a
// peer draws with the first one installed.
std::vector<std::string> FaceCandidates(std::string_view name);
