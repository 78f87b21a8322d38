/*
 * A single registry, created on first use, of the loaded forms. Entries are QPointers, so a form
 * that has been deleted reads as null and is skipped or pruned. add() runs Form_Load, and
 * Form::unload reports back through removed(). endProgram discards every form without running
 * Form_Unload.
 */
#include "ui/form/Forms.h"

#include "ui/form/FormWindow.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace ui {

Forms& forms() {
    static Forms registry;
    return registry;
}

void Forms::add(Form* form) {
    // The form is listed before Form_Load runs, so code in Form_Load that looks up or unloads
    // forms already sees it.
    m_loaded.push_back(form);
    form->Form_Load();
}

void Forms::removed(Form* form) {
    std::erase_if(m_loaded, [form](const QPointer<Form>& f) { return !f || f == form; });
    for (auto it = m_byType.begin(); it != m_byType.end();) {
        if (!it->second || it->second == form)
            it = m_byType.erase(it);
        else
            ++it;
    }
    if (m_loaded.empty() && !m_ended && onLastUnloaded) {
        // A copy is called, so a handler that reassigns onLastUnloaded does not destroy the
        // function that is running.
        auto handler = onLastUnloaded;
        handler();
    }
}

Form* Forms::find(const QString& name) const {
    for (const auto& f : m_loaded)
        if (f && f->isLoaded() && f->name() == name)
            return f;
    return nullptr;
}

int Forms::count() const {
    int n = 0;
    for (const auto& f : m_loaded)
        if (f && f->isLoaded())
            ++n;
    return n;
}

void Forms::unloadAll() {
    // Newest first, so companions go before the windows that opened them.
    while (!m_loaded.empty()) {
        // unload() erases the form through removed(), so the loop moves on; entries already gone
        // are popped here instead.
        QPointer<Form> f = m_loaded.back();
        if (f && f->isLoaded())
            f->unload();
        else
            m_loaded.pop_back();
    }
}

void Forms::endProgram(int exitCode) {
    m_ended = true;
    for (const auto& f : m_loaded) {
        if (!f)
            continue;
        // Setting the state directly skips Form_Unload and makes any later unload() return at
        // once.
        f->m_state = Form::State::Unloaded;
        for (auto& t : f->m_timers)
            t->kill();
        if (f->m_window)
            f->m_window->hide();
        if (f->m_modalLoop)
            f->m_modalLoop->quit();
        f->deleteLater();
    }
    // removed() is never called here, so onLastUnloaded does not run.
    m_loaded.clear();
    m_byType.clear();
    QCoreApplication::exit(exitCode);
}

} // namespace ui
