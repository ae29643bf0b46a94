#pragma once
// The system settings of config.ini in the program folder: the values the
// windows read all the time, loaded once (load()) and kept here under their
// usual names, and typed access to any key (data/config_keys.h) for the rest.
// One per run: settings().

#include "data/config_keys.h"

#include <QString>

namespace shell {

class SystemSettings {
public:
    // [IMPRESSAO]
    int limite_sup = 0;
    int limite_esq = 0;
    int tam_fonte = 0;
    QString tipo_papel;
    int usar_impri = 0;
    int impri_vias = 0;
    int impri_end = 0;
    // [IMPRESSORA], as positions in the printer list (see printer_positions.h)
    QString impr_padrao;
    QString impr_comprovante;
    QString impr_carne;
    QString impr_relatorio;
    // [EXTRA]
    int aviso_apagar = 0;
    int usar_venc = 0;
    QString tipovcheque;
    QString tipovcartao;
    QString vd_pesqavap;
    int vd = 0;
    int est_zero = 0;
    // [EXTRAII]
    int id_cliente = 0;
    int cartao_em_cx = 0;
    int end_entrega_sempre = 0;
    int monitora = 0; // MON: the activity log is on
    // [BANCO] SERVIDOR as a share prefix ("\\server\"), empty on a standalone machine.
    QString caminho_servidor;

    // Reads the values above from config.ini (a missing or damaged number reads 0).
    void load();
    bool activityLog() const { return monitora == 1; }

    // Any key, read or written at once in config.ini.
    static QString readString(const data::cfg::Key& key, const QString& fallback = QString());
    static int readInt(const data::cfg::Key& key, int fallback = 0);
    static bool readFlag(const data::cfg::Key& key); // "1"
    // False when the file could not be written.
    static bool write(const data::cfg::Key& key, const QString& value);
    static bool write(const data::cfg::Key& key, int value);
};

// The program's settings.
SystemSettings& settings();

} // namespace shell
