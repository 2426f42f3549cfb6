#include "link/reset.h"

#include "core/texts.h"
#include "link/adapter.h"

namespace alt::link {

ResetOutcome ResetAltimeter(Adapter& adapter) {
    ProgramState& state = adapter.State();
    Prompts& prompts = adapter.UserPrompts();
    const int language = state.LanguageIndex;

    adapter.AdapterEnsureOpen();
    if (!adapter.IsOpen()) return ResetOutcome::NoAdapter;

    if (prompts.Message(Tr(text::ResetAsk, language), Tr(text::CaptionResetAsk, language),
                        Buttons::OkCancel) != Answer::Ok)
        return ResetOutcome::Cancelled;

    state.ReceiveCount = 0;
    state.ParsePosition = 0;
    state.CommandBuffer[0] = 'e';
    state.CommandBuffer[1] = '2';
    state.CommandBuffer[2] = '2';
    state.CommandBuffer[3] = '3';
    adapter.WriteCommand();
    state.FlightMaximum = 0.0f;
    adapter.AdapterRead();

    if (state.ReceiveCount == 2 && state.ReceiveBuffer[0] == 0xAA && state.ReceiveBuffer[1] == 0xAA) {
        prompts.Message(Tr(text::ResetOk, language), Tr(text::CaptionResetDone, language), Buttons::Ok);
        return ResetOutcome::Done;
    }
    prompts.Message(Tr(text::ResetError, language), Tr(text::CaptionProblem, language), Buttons::Ok);
    adapter.AdapterClose();
    return ResetOutcome::Failed;
}

} // namespace alt::link
