/*
 * Asks Windows whether this process may write a file's bytes, without opening the file again: the
 * security descriptor read through the caller's handle goes to AccessCheck with an impersonation
 * copy of the process token. A step that fails answers true, so false comes only from a check that
 * ran and denied the write.
 */
#include "platform/windows/file_system/write_permission.h"

#include <aclapi.h>

namespace trelvo::win_files {

namespace {

// Closes what the access check needed, whichever way it ends.
struct CheckResources {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    HANDLE processToken = nullptr;
    HANDLE impersonation = nullptr;

    // Members still null were never obtained, so an early return releases just what exists by
    // then.
    ~CheckResources() {
        if (impersonation != nullptr) {
            ::CloseHandle(impersonation);
        }
        if (processToken != nullptr) {
            ::CloseHandle(processToken);
        }
        if (descriptor != nullptr) {
            ::LocalFree(descriptor);
        }
    }
};

}  // namespace

bool accessRulesAllowWriting(HANDLE handle) {
    CheckResources resources;
    // AccessCheck rejects a descriptor without owner and group, so both are requested beside the
    // access list.
    if (::GetSecurityInfo(
            handle, SE_FILE_OBJECT,
            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
            nullptr, nullptr, nullptr, nullptr, &resources.descriptor) != ERROR_SUCCESS) {
        return true;
    }
    // AccessCheck wants the token of a thread that acts for the user: a copy of the process's.
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE,
                            &resources.processToken) ||
        !::DuplicateToken(resources.processToken, SecurityImpersonation,
                          &resources.impersonation)) {
        return true;
    }
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                            FILE_ALL_ACCESS};
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    // The return value only says that the check ran; the verdict is in `allowed`.
    if (!::AccessCheck(resources.descriptor, resources.impersonation, FILE_WRITE_DATA, &mapping,
                       &privileges, &privilegesSize, &granted, &allowed)) {
        return true;
    }
    return allowed != FALSE;
}

}  // namespace trelvo::win_files
