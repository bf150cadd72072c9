#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/package_install_folder.h"

namespace trelvo {
namespace {

// The package's key in this Wine prefix, written here in one view of the registry or both and
// removed again. A prefix where the package is installed is left alone.
class PackageKey : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
            HKEY key = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE | view, &key) ==
                ERROR_SUCCESS) {
                RegCloseKey(key);
                GTEST_SKIP() << "the package is installed in this prefix";
            }
        }
    }
    void TearDown() override {
        for (const REGSAM view : written_) {
            RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kKey, view, 0);
        }
    }

    // The value as given, `withNull` false: without the closing null character, as a program
    // other than the installer may store it.
    void write(REGSAM view, const std::wstring& folder, bool withNull = true) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE | view,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        written_.push_back(view);
        const DWORD size =
            static_cast<DWORD>((folder.size() + (withNull ? 1 : 0)) * sizeof(wchar_t));
        EXPECT_EQ(RegSetValueExW(key, L"InstallFolder", 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(folder.c_str()), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

  private:
    static constexpr const wchar_t* kKey = L"Software\\trelvo";
    std::vector<REGSAM> written_;
};

TEST_F(PackageKey, EachViewsFolderIsRead) {
    EXPECT_EQ(windowsPackageInstallFolders(), std::vector<std::string>{}) << "no key: portable";

    write(KEY_WOW64_32KEY, L"C:\\Werkzeuge\\trelvo\\");
    EXPECT_EQ(windowsPackageInstallFolders(), std::vector<std::string>{"C:\\Werkzeuge\\trelvo\\"})
        << "the 32-bit view alone";

    write(KEY_WOW64_64KEY, L"D:\\Übrige Werkzeuge\\trelvo\\", false);
    const std::vector<std::string> both{"D:\\Übrige Werkzeuge\\trelvo\\",
                                        "C:\\Werkzeuge\\trelvo\\"};
    EXPECT_EQ(windowsPackageInstallFolders(), both)
        << "both views, the 64-bit one without its closing null";
}

}  // namespace
}  // namespace trelvo
