// The plugin's phrases: the English text is the key. Plain C++, so tests and
// the catalogue generator read it too; PHRASE also marks the keys for xgettext.
// An empty text means no translation: the lookup then falls back to VDR's.
#ifndef ZIFORA_PHRASES_H
#define ZIFORA_PHRASES_H

#include <cstddef>

namespace ZiforaPlugin {

// One phrase in five languages, held as pointers to string literals. The table entries fill the
// members by position, so moving a member without its macro argument would silently exchange two
// languages.
struct Phrase {
  // The key has to match the text at the place of use character for character, line breaks
  // included, as in the two-line congratulation on the board. A prefix such as Button$ is part of
  // the key and follows VDR's convention for a context that is not displayed.
  const char* english;
  // A translation, here and in the members below, has to keep the placeholders of its key: "Solved
  // in %s" has exactly one %s in each language, since a format with more or fewer would not fit
  // the arguments.
  const char* german;
  const char* italian;
  const char* finnish;
  const char* spanish;
};

// Turns five arguments into one braced Phrase; an entry that leaves out an argument does not
// compile. The key has to be a plain string literal, because xgettext reads the source text and
// cannot evaluate an expression. The macro is undefined after the table, which keeps its short
// name out of the files that include this header.
#define PHRASE(english, german, italian, finnish, spanish) \
  { english, german, italian, finnish, spanish }

// As an inline constexpr variable this is one table shared by the source files that include the
// header, and it needs no start-up code. A new phrase takes one entry here and PHRASE_COUNT
// follows by itself. Not each text can serve as a printf format: "Transparency (%)" holds a bare
// percent sign.
inline constexpr Phrase Phrases[] = {
    PHRASE("Zifora", "Zifora", "Zifora", "Zifora", "Zifora"),
    PHRASE("Zifora - generate and solve Number Place puzzles",
           "Zifora - Erzeugen und Lösen von Zahlenpuzzles",
           "Zifora - Genera e risolvi il rompicapo dei numeri",
           "Zifora-numeroristikot",
           "Solucionar rompecabezas numérico"),
    PHRASE("Generate a new puzzle", "Neues Puzzle erzeugen", "Genera una nuova partita", "Uusi ristikko", ""),
    PHRASE("Load a puzzle", "Puzzle laden", "Carica una partita", "Lataa ristikko", ""),
    PHRASE("Save the puzzle", "Puzzle speichern", "Salva la partita", "Tallenna ristikko", ""),
    PHRASE("Reset the puzzle", "Puzzle zurücksetzen", "Ricomincia la partita", "Tyhjennä ristikko", ""),
    PHRASE("Open setup menu", "Einstellungsmenü öffnen", "Apri il menu opzioni", "Asetukset", ""),
    PHRASE("Exit", "Beenden", "Esci", "Poistu", ""),
    PHRASE("Zifora list", "Zifora-Liste", "Elenco Zifora", "Tallennetut ristikot", ""),
    PHRASE("Button$Load", "Laden", "Carica", "Lataa", ""),
    PHRASE("Button$Back", "Zurück", "Indietro", "Takaisin", ""),
    PHRASE("Edit zifora list", "Zifora-Liste bearbeiten", "Modifica elenco Zifora", "Ristikon tiedot", ""),
    PHRASE("Description", "Beschreibung", "Descrizione", "Kuvaus", ""),
    PHRASE("Cannot save the list of puzzles",
           "Die Puzzleliste kann nicht gespeichert werden",
           "Impossibile salvare l'elenco delle partite",
           "Ristikkoluetteloa ei voi tallentaa",
           "No se puede guardar la lista de rompecabezas"),
    PHRASE("The list of puzzles is too large",
           "Die Puzzleliste ist zu groß",
           "L'elenco delle partite è troppo grande",
           "Ristikkoluettelo on liian suuri",
           "La lista de rompecabezas es demasiado grande"),
    PHRASE("Givens count",
           "Anzahl vorgegebener Zahlen",
           "Numero cifre assegnate",
           "Annettujen numeroiden lukumäärä",
           "Celdas rellenadas"),
    PHRASE("Symmetric givens",
           "Vorgegebene Zahlen symmetrisch anordnen",
           "Cifre simmetriche assegnate",
           "Järjestä annetut symmetrisesti",
           "Números simétricos rellenados"),
    PHRASE("Mark errors", "Fehler markieren", "Segna errori", "Merkitse virheet", "Marcar errores"),
    PHRASE("Mark ambiguous numbers",
           "Unklare Zahlen markieren",
           "Segna numeri ambigui",
           "Merkitse epävarmat",
           "Marcar números ambiguos"),
    PHRASE("Show possible numbers as pattern",
           "Mögliche Zahlen als Muster anzeigen",
           "Mostra num. possibili in valori",
           "Näytä mahdolliset kuviona",
           ""),
    PHRASE("Show possible numbers as digits",
           "Mögliche Zahlen als Ziffern anzeigen",
           "Mostra num. possibili in cifre",
           "Näytä mahdolliset numeroina",
           ""),
    PHRASE("Clear marks on reset",
           "Markierungen löschen beim Reset",
           "Pulisci segni al riavvio",
           "Poista merkinnät aloitettaessa",
           "Quitar marcas al reiniciar"),
    PHRASE("Transparency (%)", "Transparenz (%)", "Trasparenza (%)", "Läpinäkyvyys (%)", "Transparencia (%)"),
    PHRASE("Look", "Aussehen", "Aspetto", "Ulkoasu", "Aspecto"),
    PHRASE("classic", "klassisch", "classico", "perinteinen", "clásico"),
    PHRASE("modern", "modern", "moderno", "moderni", "moderno"),
    PHRASE("Next number", "Nächste Zahl", "Numero successivo", "Seuraava numero", "Número siguiente"),
    PHRASE("Mark", "Markieren", "Segna", "Merkitse", "Marcar"),
    PHRASE("Jump", "Springen", "Salta", "Siirry", "Saltar"),
    PHRASE("Congratulations!\nPress OK to start a new puzzle",
           "Herzlichen Glückwunsch!\nOK startet ein neues Puzzle",
           "Complimenti!\nPremi OK per iniziare una nuova partita",
           "Onnittelut!\nValitse 'OK' aloittaaksesi uuden ristikon",
           "¡Enhorabuena!\nPulse OK para iniciar un nuevo rompecabezas"),
    PHRASE("Notes", "Notizen", "Note", "Muistiinpanot", "Notas"),
    PHRASE("Remove notes automatically",
           "Notizen automatisch entfernen",
           "Rimuovi note automaticamente",
           "Poista muistiinpanot automaattisesti",
           "Quitar notas automáticamente"),
    PHRASE("Highlight same numbers",
           "Gleiche Zahlen hervorheben",
           "Evidenzia numeri uguali",
           "Korosta samat numerot",
           "Resaltar números iguales"),
    PHRASE("Undo", "Rückgängig", "Annulla", "Kumoa", "Deshacer"),
    PHRASE("Redo", "Wiederherstellen", "Ripeti", "Tee uudelleen", "Rehacer"),
    PHRASE("Fill in all notes",
           "Alle Notizen ausfüllen",
           "Inserisci tutte le note",
           "Täytä kaikki muistiinpanot",
           "Rellenar todas las notas"),
    PHRASE("Clear all notes",
           "Alle Notizen löschen",
           "Cancella tutte le note",
           "Poista kaikki muistiinpanot",
           "Borrar todas las notas"),
    PHRASE("Notes mode on",
           "Notizmodus einschalten",
           "Attiva modalità note",
           "Muistiinpanotila päälle",
           "Activar modo notas"),
    PHRASE("Notes mode off",
           "Notizmodus ausschalten",
           "Disattiva modalità note",
           "Muistiinpanotila pois",
           "Desactivar modo notas"),
    PHRASE("Solved in %s", "Gelöst in %s", "Risolto in %s", "Ratkaistu ajassa %s", "Resuelto en %s"),
};

#undef PHRASE

// Derived from the table, so it cannot fall behind it. With 8-byte pointers a Phrase takes 40
// bytes, and the 1600 bytes of the table give 40 phrases.
inline constexpr std::size_t PHRASE_COUNT = sizeof(Phrases) / sizeof(Phrases[0]);

// The translated columns and the gettext catalogue (po/<locale>.po) of each.
struct PhraseColumn {
  const char* locale;
  // Selects a member of Phrase without an object, so one loop can serve all languages: for a
  // column c, Phrases[3].*c.text is "Carica una partita" when c is the it_IT row and "Puzzle
  // laden" when it is the de_DE row.
  const char* Phrase::*text;
};

// English has no row because it is the key itself. A further language needs a member in Phrase, an
// argument in PHRASE and in each entry, and a row here; without the row, code that walks the
// columns does not see it.
inline constexpr PhraseColumn PHRASE_COLUMNS[] = {
    {"de_DE", &Phrase::german},
    {"it_IT", &Phrase::italian},
    {"fi_FI", &Phrase::finnish},
    {"es_ES", &Phrase::spanish},
};

}  // namespace ZiforaPlugin

#endif
