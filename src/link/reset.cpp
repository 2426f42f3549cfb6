/*
 * Sends the zeroing request over an already open adapter and turns the answer into an outcome,
 * closing the connection on failure.
 */
#include "link/reset.h"

#include "core/log.h"
#include "link/adapter.h"

namespace alt::link {

Outcome ResetAltimeter(Adapter& adapter) {
    adapter.Request('2', {'2', '3'});
    const auto answer = adapter.Answer();
    // The count is tested first, so the two bytes are looked at only when exactly two arrived.
    if (adapter.ReceiveCount() == 2 && answer[0] == 0xAA && answer[1] == 0xAA) {
        ALT_LOG(Link, Info) << "zeroing acknowledged";
        return Outcome::Success();
    }
    ALT_LOG(Link, Warning) << "zeroing not acknowledged (" << adapter.ReceiveCount() << " bytes back)";
    const OutcomeKind kind = adapter.LastAnswerFault();
    adapter.AdapterClose();
    return Outcome::Of(kind, "zeroing");
}

} // namespace alt::link
