#include "platform/vcl/application.h"
#include "windows/desktop_entry.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

int main() {
    TApplication application;
    Application->Initialize();
    Application->SetDesktopEntry(kDesktopEntry);
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Application->Run();
    return 0;
}
