// PHRASE marks a text that the screen shows translated: it is the text itself,
// and xgettext extracts it into the catalogues (po/) as it does VDR's trNOOP.
// The English text is the key.
#ifndef ZIFORA_PHRASES_H
#define ZIFORA_PHRASES_H

#define PHRASE(text) (text)

#endif
