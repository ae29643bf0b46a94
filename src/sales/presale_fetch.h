#pragma once
// Fetching a stored pre-sale back into a selling screen: the pre-sale list
// delivers the chosen number on a pick tag; the screen that opened the list
// listens on it while the list is shown.

#include "shell/pick_protocol.h"

class TForm_vendaR;

namespace sales::presale {

// The counter's tag, or the point of sale's when `pontoDeVenda`.
shell::pick::Tag fetchTag(bool pontoDeVenda);

// Loads sale `autocodVen` into the data module's master and items, replacing
// whatever sale was there; false when there is no such sale.
bool carregarDados(qint64 autocodVen);

// Loads pre-sale `autocodVen` into the counter, replacing whatever sale is
// on it. A number that has meanwhile been concluded loads as a concluded sale.
void carregarNoBalcao(TForm_vendaR& balcao, qint64 autocodVen);

} // namespace sales::presale
