#include "startup/exit_status.h"

namespace trelvo {

int exitStatusFor(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Completed:
            return kExitCompleted;
        case RunOutcome::Failed:
            return kExitFileFailed;
        case RunOutcome::SearchTooLong:
        case RunOutcome::ReplaceTooLong:
        case RunOutcome::TextNotInCodePage:
            return kExitTextRefused;
        case RunOutcome::SourceNotFound:
            return kExitSourceMissing;
        case RunOutcome::Aborted:
        case RunOutcome::LargeSourceDeclined:
        // Only where the program could not end as the request asked: it normally ends by the
        // signal itself.
        case RunOutcome::Interrupted:
            return kExitAborted;
    }
    return kExitFileFailed;
}

int exitStatusFor(const StartUpResult& result) {
    return result.runOutcome ? exitStatusFor(*result.runOutcome) : kExitCommandLineRefused;
}

}  // namespace trelvo
