#include "link/reset.h"

#include "core/notice.h"
#include "link/adapter.h"
#include "link/exchange_observer.h"

namespace alt::link {

ResetOutcome ResetAltimeter(Adapter& adapter, ExchangeObserver& observer) {
    adapter.AdapterEnsureOpen(observer);
    if (!adapter.IsOpen()) return ResetOutcome::NoAdapter;

    if (observer.Notify(Notice::Question(text::ResetAsk, text::CaptionResetAsk)) != Answer::Ok)
        return ResetOutcome::Cancelled;

    adapter.Request('2', {'2', '3'});
    const auto answer = adapter.Answer();
    if (adapter.ReceiveCount() == 2 && answer[0] == 0xAA && answer[1] == 0xAA) {
        observer.Notify(Notice::Message(text::ResetOk, text::CaptionResetDone));
        return ResetOutcome::Done;
    }
    observer.Notify(Notice::Message(text::ResetError, text::CaptionProblem));
    adapter.AdapterClose();
    return ResetOutcome::Failed;
}

} // namespace alt::link
