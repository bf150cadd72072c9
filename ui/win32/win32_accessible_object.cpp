/*
 * Answers a screen reader's request for a control's accessible object with a wrapper around the
 * system's standard one. describeToScreenReaders() puts the traits on the heap and subclasses the
 * control; the subclass procedure builds a new wrapper for each WM_GETOBJECT that asks for the
 * client object. The wrapper answers from the traits where they are set and forwards the rest. The
 * traits are immutable and shared by reference count between the subclass and the wrappers, so
 * either may go first.
 */
#include "ui/win32/win32_accessible_object.h"

#include <commctrl.h>
#include <oleacc.h>

#include <memory>

namespace trelvo {
namespace {

// A question carries either CHILDID_SELF (0), meaning the control itself, or the id of a part of
// it. The traits hold for the former only.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A BSTR out-parameter passes to the caller, who frees it with SysFreeString, so each answer needs
// a fresh copy. Null when memory runs out, which the callers turn into E_OUTOFMEMORY.
BSTR copyOf(const std::wstring& text) {
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// The standard object of the control, with the traits in place of its own answers for the
// control itself; every other question, and every question about a child, goes to the standard
// object unchanged. It also answers as the control's window (IOleWindow), as the standard object
// does, so that a reader finds the window from it.
class DescribedAccessible final : public IAccessible, public IOleWindow {
  public:
    // Takes over the caller's reference to `standard` without an AddRef; the destructor gives it
    // back. Copying is deleted because a copy would release that one reference twice.
    DescribedAccessible(IAccessible* standard, HWND control,
                        std::shared_ptr<const AccessibleTraits> traits)
        : standard_(standard), control_(control), traits_(std::move(traits)) {}
    ~DescribedAccessible() { standard_->Release(); }
    DescribedAccessible(const DescribedAccessible&) = delete;
    DescribedAccessible& operator=(const DescribedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // The class inherits IUnknown twice, through IAccessible and through IOleWindow. Answering
        // IUnknown always through the IAccessible base gives one unambiguous pointer, as COM needs
        // to tell whether two interfaces belong to the same object.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
        } else if (id == __uuidof(IOleWindow)) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out counts as a reference of its own, which the caller must release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied to a local because `references_` is gone once the object has deleted
        // itself.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) {
            return E_POINTER;
        }
        *window = control_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: the traits
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // The pattern of the answers from the traits: a question about a child, or a trait that is
        // not set, goes to the standard object with its arguments untouched. The null check comes
        // after that, for the branch that writes the result itself.
        if (!isSelf(child) || traits_->name.empty()) {
            return standard_->get_accName(child, name);
        }
        if (name == nullptr) {
            return E_POINTER;
        }
        *name = copyOf(traits_->name);
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child) || traits_->role == 0) {
            return standard_->get_accRole(child, role);
        }
        if (role == nullptr) {
            return E_POINTER;
        }
        // The type must be set along with the number, since the reader looks at `vt` to know which
        // member of the VARIANT holds the role.
        role->vt = VT_I4;
        role->lVal = traits_->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = standard_->get_accState(child, state);
        // The standard state is asked for first and only added to, so flags such as unavailable or
        // invisible survive. The bits are added only for a control with an action of its own, and
        // only to a successful answer that holds a number. A focused link with a tab stop whose
        // standard state is 0 ends up focusable, focused and linked: 0x100000 | 0x4 | 0x400000 =
        // 0x500004.
        if (!isSelf(child) || !traits_->doDefaultAction || FAILED(result) || state->vt != VT_I4) {
            return result;
        }
        // A control with an action of its own is one the keyboard reaches.
        if ((GetWindowLongW(control_, GWL_STYLE) & WS_TABSTOP) != 0) {
            state->lVal |= STATE_SYSTEM_FOCUSABLE;
            // Focused is set only inside the tab stop test, so it is never reported without
            // focusable.
            if (GetFocus() == control_) {
                state->lVal |= STATE_SYSTEM_FOCUSED;
            }
        }
        if (traits_->role == ROLE_SYSTEM_LINK) {
            state->lVal |= STATE_SYSTEM_LINKED;
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!isSelf(child) || traits_->defaultAction.empty()) {
            return standard_->get_accDefaultAction(child, action);
        }
        if (action == nullptr) {
            return E_POINTER;
        }
        *action = copyOf(traits_->defaultAction);
        return *action != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!isSelf(child) || !traits_->doDefaultAction) {
            return standard_->accDoDefaultAction(child);
        }
        // A disabled control refuses the action, as it would refuse a click; the callback does not
        // run.
        if (!IsWindowEnabled(control_)) {
            return E_FAIL;
        }
        traits_->doDefaultAction();
        // S_OK tells that the callback has returned, not what came of the command it started.
        return S_OK;
    }

    // IAccessible: the standard object's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override {
        return standard_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

  private:
    // One owned reference, released in the destructor.
    IAccessible* standard_;
    HWND control_;
    // Shared with the subclass and with other wrappers of the same control, hence const.
    std::shared_ptr<const AccessibleTraits> traits_;
    // Starts at 1 for the creator, who must call Release() once when done.
    ULONG references_ = 1;
};

using SharedTraits = std::shared_ptr<const AccessibleTraits>;

LRESULT CALLBACK describedControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data) {
    // The subclass data is a heap-allocated shared_ptr, because a subclass can carry only one
    // pointer-sized value. This procedure owns it until WM_NCDESTROY.
    auto* traits = reinterpret_cast<SharedTraits*>(data);
    switch (message) {
        case WM_GETOBJECT:
            // Object ids are 32-bit values, and OBJID_CLIENT is negative. Comparing the low 32
            // bits matches it whether or not lParam arrives sign-extended in a 64-bit process.
            if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
                IAccessible* standard = nullptr;
                if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT,
                                                        __uuidof(IAccessible),
                                                        reinterpret_cast<void**>(&standard)))) {
                    // An object still in use by a reader keeps the traits alive past the
                    // control.
                    auto* described = new DescribedAccessible(standard, control, *traits);
                    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam,
                                                             static_cast<IAccessible*>(described));
                    // LresultFromObject takes the references it needs, so the creator's is given
                    // up here. If it failed, this was the last one and the wrapper is deleted at
                    // once, with the standard object.
                    described->Release();
                    return result;
                }
            }
            break;
        case WM_NCDESTROY:
            // The last message a window gets: the subclass comes off before its data is freed, and
            // the message still goes on to the control's own procedure below.
            RemoveWindowSubclass(control, describedControlProcedure, 0);
            delete traits;
            break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Call it once per control, on the thread that owns the window, as SetWindowSubclass requires. If
// the subclass cannot be installed, the traits are freed here and the control keeps the system's
// own description.
void describeToScreenReaders(HWND control, AccessibleTraits traits) {
    auto* shared = new SharedTraits(std::make_shared<const AccessibleTraits>(std::move(traits)));
    if (!SetWindowSubclass(control, describedControlProcedure, 0,
                           reinterpret_cast<DWORD_PTR>(shared))) {
        delete shared;
    }
}

}  // namespace trelvo
