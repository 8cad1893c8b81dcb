#pragma once

#include <QApplication>

namespace tolv {

// The hourglass while the database works; the previous cursor comes back however
// the block ends.
class CursorOcupado {
public:
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    CursorOcupado(const CursorOcupado &) = delete;
    CursorOcupado &operator=(const CursorOcupado &) = delete;
};

// The ordinary cursor for a question asked in the middle of a busy block.
class CursorLivre {
public:
    CursorLivre() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~CursorLivre() { QApplication::restoreOverrideCursor(); }
    CursorLivre(const CursorLivre &) = delete;
    CursorLivre &operator=(const CursorLivre &) = delete;
};

} // namespace tolv
