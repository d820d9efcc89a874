#pragma once

#include "compute/text_file.h"
#include "compute/trajectory_table.h"
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/main_menu.h"
#include "windows/run/run_host.h"

// The main window: the limit box, Compute (a run, in the window itself) and
// Help (the About window). It is also what a run reports to.
class TForm1 : public TForm, public RunHost {
public:
    TForm1();

    TButton* Button1;
    TEdit* Edit1;
    TLabel* Label1;
    TMainMenu* MainMenu1;
    TButton* Button2;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

    std::string LimitText() override;
    void SetCaption(std::string_view caption) override;
    void ShowMessage(std::string_view text) override;
    void RunStarted(const RunProgress& progress) override;
    void RunEnded() noexcept override;
};

extern TForm1* Form1;

// The state of runs, outliving each of them.
extern TrajectoryTable Trajectories;
extern TextFile ResultsFile;
