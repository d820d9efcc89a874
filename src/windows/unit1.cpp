/*
 * Builds the main window, which is also the host of its own runs: Button1 starts RunComputation,
 * which reads the limit from Edit1 and reports back through the caption, message and progress
 * overrides. The table and the file are globals that successive runs reuse. Messages are processed
 * before every trajectory step, so a second click can arrive in the middle of a run; the run's
 * re-entry guard turns it away.
 */
#include "windows/unit1.h"

#include "compute/results_file_name.h"
#include "platform/vcl/application.h"
#include "platform/vcl/message_window.h"
#include "windows/run/computation_run.h"
#include "windows/unit2.h"

TForm1* Form1 = nullptr;
TrajectoryTable Trajectories;
TextFile ResultsFile;

TForm1::TForm1()
    : Button1(new TButton(this)),
      Edit1(new TEdit(this)),
      Label1(new TLabel(this)),
      MainMenu1(new TMainMenu(this)),
      Button2(new TButton(this)) {
    TForm::SetCaption(kIdleCaption);
    SetOuterSize(244, 203);
    SetPosition(TPosition::poScreenCenter);
    SetAutoScroll(true);
    SetFont({"Arial Narrow", -19, TFontCharset::Russian});

    Label1->SetBounds(8, 24, 158, 40);
    Label1->SetFont({"Arial Narrow", -16, TFontCharset::Russian});
    Label1->SetWordWrap(true);
    Label1->SetCaption("Введите верхний предел для перебора");
    Label1->SetFocusControl(Edit1);

    Edit1->SetBounds(8, 80, 201, 31);
    Edit1->SetText("100");
    Edit1->SetTabOrder(1);

    Button1->SetBounds(8, 120, 113, 41);
    Button1->SetCaption("Вычислить");
    Button1->SetTabOrder(0);
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };

    Button2->SetBounds(128, 120, 97, 41);
    Button2->SetCaption("Справка");
    Button2->SetTabOrder(2);
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
}

void TForm1::Button1Click(TObject*) {
    // The host is Form1, not this, so the pointer must be set before the first click.
    RunComputation(*Form1, Trajectories, ResultsFile, [] { Application->ProcessMessages(); });
}

void TForm1::Button2Click(TObject*) {
    AboutBox->Show();
}

std::string TForm1::LimitText() {
    return Edit1->Text();
}

void TForm1::SetCaption(std::string_view caption) {
    // Qualified, since a plain call would come back to this override and recurse without end.
    TForm::SetCaption(caption);
}

void TForm1::ShowMessage(std::string_view text) {
    ::ShowMessage(text);
}

void TForm1::RunStarted(const RunProgress& progress) {
    Application->SetBusy(std::string("Writing ") + kResultsFileName);
    // The lambda keeps a reference into the run's ProgressReport, whose destructor calls RunEnded
    // before the progress itself goes.
    Application->ShowProgress([&progress] { return progress.Fraction(); });
}

void TForm1::RunEnded() noexcept {
    Application->HideProgress();
    Application->ClearBusy();
}
