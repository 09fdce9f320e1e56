import QtQuick
import QtQuick.Controls.Basic

// The parts the window names but makes when they show: their files load with
// the window's (the type loader reads and sets up each), none is made yet.
QtObject {
    readonly property list<Component> parts: [
        Component { AccountRow {} },
        Component { AccountSheet {} },
        Component { AllClearNote {} },
        Component { DayCell {} },
        Component { DayPicker {} },
        Component { DraftActions {} },
        Component { DraftCard {} },
        Component { DraftFacts {} },
        Component { DraftSheet {} },
        Component { EmptyNote {} },
        Component { GoalSheet {} },
        Component { GoalSheetHeader {} },
        Component { GoalSheetSteps {} },
        Component { MonthGrid {} },
        Component { QuitQuestion {} },
        Component { RefreshNote {} },
        Component { SearchPanel {} },
        Component { SearchResultRow {} },
        Component { SendingDots {} },
        Component { SheetDim {} },
        Component { SheetSurface {} },
        Component { SkeletonLines {} },
        Component { StepRow {} },
        Component { TalkBar {} },
        Component { TalkField {} },
        Component { Toast {} },
        Component { ToastShelf {} },
        Component { UndoBar {} },
        Component { UndoCountdown {} },
        Component { WinsRow {} }
    ]
}
