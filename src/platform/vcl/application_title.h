#pragma once

#include <functional>
#include <string>
#include <string_view>

// The application's title as derived from the running executable's file name
// (UTF-8, without directory): everything from the first "." on is dropped, and
// every character after the first goes through `lowerCase` ("MyTool.Bin.exe"
// gives "Mytool").
std::string ApplicationTitleFromFileName(
    std::string_view fileName, const std::function<std::string(std::string_view)>& lowerCase);
