#include "app/window_module/qt_fatal_messages.h"

#include <unistd.h>

#include <QtGlobal>

#include "app/seam/failure_on_standard_error.h"
#include "core/run_messages.h"
#include "platform/posix/address_space.h"
#include "startup/exit_status.h"

namespace trelvo {
namespace {

QtMessageHandler qtsOwnHandler = nullptr;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && addressSpaceIsShort(kWindowAddressSpace)) {
        sayOnStandardError(kWindowOutOfMemory);
        ::_exit(kExitFileFailed);
    }
    qtsOwnHandler(type, context, message);
}

}  // namespace

void sayFatalLackOfMemoryInGerman() {
    if (qtsOwnHandler == nullptr) {
        qtsOwnHandler = qInstallMessageHandler(handle);
    }
}

}  // namespace trelvo
