/*
 * Turns an errno into a line for a message box: a fixed phrase found in a table, then the system's
 * strerror text in parentheses. The table is searched from the top, and the first row with the
 * same number gives the phrase. A number with no row gets a generic phrase that carries the number
 * itself.
 */
#include "SystemError.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace ruvo {

namespace {

// The errors a load, a save or the lock can meet.
struct Reason {
    int error;
    const char16_t* text;
};

// Some errors share a phrase (ENXIO and ENODEV, EBUSY and ETXTBSY), but the strerror text in
// parentheses still tells them apart.
constexpr Reason kReasons[] = {
    {EACCES, u"アクセスが許可されていません"},
    {EPERM, u"この操作は許可されていません"},
    {ENOENT, u"ファイルまたはフォルダがありません"},
    {ENOTDIR, u"フォルダではありません"},
    {EISDIR, u"フォルダです"},
    {ELOOP, u"シンボリックリンクが循環しています"},
    {ENAMETOOLONG, u"名前が長すぎます"},
    {ENOSPC, u"ディスクに空きがありません"},
    {EDQUOT, u"ディスクの使用量の上限を超えています"},
    {EFBIG, u"ファイルが大きすぎます"},
    {EROFS, u"読み取り専用のファイルシステムです"},
    {EIO, u"入出力エラーが起きました"},
    {ENXIO, u"デバイスがありません"},
    {ENODEV, u"デバイスがありません"},
    {ESTALE, u"ネットワーク上のファイルが古くなっています"},
    {EEXIST, u"すでに存在します"},
    {EBUSY, u"使用中です"},
    {ETXTBSY, u"使用中です"},
    {EXDEV, u"別のファイルシステムにあります"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"システム全体で開いているファイルが多すぎます"},
    {ENOMEM, u"メモリが足りません"},
    {ENOLCK, u"ロックを使えません"},
    {EWOULDBLOCK, u"ロックされています"},
    {EINTR, u"中断されました"},
    {EINVAL, u"このファイルシステムでは使えない操作です"},
    {EOPNOTSUPP, u"このファイルシステムでは使えない操作です"},
    {ENOSYS, u"このシステムでは使えない操作です"},
    {EOVERFLOW, u"値が大きすぎます"},
    {ENOTCONN, u"接続されていません"},
    {ETIMEDOUT, u"時間切れになりました"},
};

} // namespace

QString systemReason(int error) {
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    for (const Reason& r : kReasons) {
        if (r.error == error)
            return u"%1 (%2)"_s.arg(QString::fromUtf16(r.text), system);
    }
    // An unlisted error, say 999, gives the generic phrase with 999 and strerror's text for 999.
    return u"システムのエラー %1 (%2)"_s.arg(error).arg(system);
}

} // namespace ruvo
