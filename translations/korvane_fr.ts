<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>TForm1</name>
    <message>
        <source>Calculation of an EET</source>
        <translation>Calcul d'un TEE</translation>
    </message>
    <message>
        <source>Select a language</source>
        <translation>Choisir la langue</translation>
    </message>
    <message>
        <source>Hand times accuracy</source>
        <translation>Précision des temps manuels</translation>
    </message>
    <message>
        <source>Electronic times accuracy</source>
        <translation>Précision des temps électroniques</translation>
    </message>
    <message>
        <source>Bibs</source>
        <translation>Dossards</translation>
    </message>
    <message>
        <source>Hand Times</source>
        <translation>Temps manuels</translation>
    </message>
    <message>
        <source>Electronic Times</source>
        <translation>Temps électroniques</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Sum of deltas</source>
        <translation>Somme des écarts</translation>
    </message>
    <message>
        <source>Correction value</source>
        <translation>Valeur de correction</translation>
    </message>
    <message>
        <source>Wrong Format !</source>
        <translation>Format incorrect !</translation>
    </message>
    <message>
        <source>For Bib</source>
        <translation>Pour le dossard</translation>
    </message>
    <message>
        <source>Missing Bib</source>
        <translation>Dossard manquant</translation>
    </message>
    <message>
        <source>Hand Time or Time from System B</source>
        <translation>Temps manuel ou temps du système B</translation>
    </message>
    <message>
        <source>EET Calculated</source>
        <translation>TEE calculé</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Missing Data</source>
        <translation>Données manquantes</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Calculer</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Download the new version</source>
        <translation>Télécharger la nouvelle version</translation>
    </message>
    <message>
        <source>Wrong format !</source>
        <translation>Format incorrect !</translation>
    </message>
    <message>
        <source>Wrong format for hand time or system B !</source>
        <translation>Format incorrect du temps manuel ou du système B !</translation>
    </message>
    <message>
        <source>Missing Hand Time ??</source>
        <translation>Temps manuel manquant ??</translation>
    </message>
    <message>
        <source>Korvane starts with an empty sheet.</source>
        <translation>Korvane démarre avec une feuille vide.</translation>
    </message>
    <message>
        <source>The stored times of row %1 cannot be read: %2</source>
        <translation>Les temps enregistrés de la ligne %1 sont illisibles : %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid integer</source>
        <translation>« %1 » n'est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid float</source>
        <translation>« %1 » n'est pas un nombre décimal valide</translation>
    </message>
    <message>
        <source>Cannot read the settings file &quot;%1&quot;: %2</source>
        <translation>Impossible de lire le fichier de paramètres « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot write the settings file &quot;%1&quot;: %2</source>
        <translation>Impossible d'écrire le fichier de paramètres « %1 » : %2</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>the file is locked by another program</source>
        <translation>le fichier est verrouillé par un autre programme</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c'est un dossier</translation>
    </message>
    <message>
        <source>The downloaded installer &quot;%1&quot; could not be verified as the publisher&apos;s and was not run.</source>
        <translation>L'installateur téléchargé « %1 » n'a pas pu être authentifié comme celui de l'éditeur et n'a pas été lancé.</translation>
    </message>
    <message>
        <source>The installer &quot;%1&quot; cannot be started: %2</source>
        <translation>L'installateur « %1 » ne peut pas être lancé : %2</translation>
    </message>
    <message>
        <source>Import times...</source>
        <translation>Importer les temps...</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>Historique...</translation>
    </message>
    <message>
        <source>The calculation stands, but its journal entry is missing:</source>
        <translation>Le calcul est valable, mais il manque son entrée au journal :</translation>
    </message>
    <message>
        <source>Korvane could not check for a newer version.</source>
        <translation>Korvane n'a pas pu vérifier s'il existe une nouvelle version.</translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Save as PDF...</source>
        <translation>Enregistrer en PDF...</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Print preview (built-in template: no korvane.lrf in %1)</source>
        <translation>Aperçu avant impression (modèle intégré : pas de korvane.lrf dans %1)</translation>
    </message>
    <message>
        <source>Print preview - %1</source>
        <translation>Aperçu avant impression - %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Directory selection</source>
        <translation>Choix du répertoire</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>Choisir un répertoire</translation>
    </message>
    <message>
        <source>Close and install</source>
        <translation>Fermer et installer</translation>
    </message>
    <message>
        <source>Download in progress</source>
        <translation>Téléchargement en cours</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Choisissez un répertoire</translation>
    </message>
    <message>
        <source>The installer could not be written to &quot;%1&quot;: %2</source>
        <translation>L'installateur n'a pas pu être écrit dans « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import times</source>
        <translation>Importer les temps</translation>
    </message>
    <message>
        <source>Timing exports (*.csv *.txt);;All files (*)</source>
        <translation>Exports de chronométrage (*.csv *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Competitor without an electronic time:</source>
        <translation>Concurrent sans temps électronique :</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Dossard</translation>
    </message>
    <message>
        <source>Hand time</source>
        <translation>Temps manuel</translation>
    </message>
    <message>
        <source>Electronic time</source>
        <translation>Temps électronique</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Utilisé</translation>
    </message>
    <message>
        <source>The ten competitors marked are used, in start order.</source>
        <translation>Les dix concurrents marqués sont utilisés, dans l'ordre de départ.</translation>
    </message>
    <message>
        <source>No competitor of the export lacks an electronic time.</source>
        <translation>Aucun concurrent de l'export n'est sans temps électronique.</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>manquant</translation>
    </message>
    <message>
        <source>forerunner</source>
        <translation>ouvreur</translation>
    </message>
    <message>
        <source>Columns of the export</source>
        <translation>Colonnes de l'export</translation>
    </message>
    <message>
        <source>The headers of this export are not known. Which column holds what?</source>
        <translation>Les en-têtes de cet export sont inconnus. Quelle colonne contient quoi ?</translation>
    </message>
    <message>
        <source>Start order</source>
        <translation>Ordre de départ</translation>
    </message>
    <message>
        <source>(the file&apos;s order)</source>
        <translation>(l'ordre du fichier)</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>History of calculations</source>
        <translation>Historique des calculs</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Missing bib</source>
        <translation>Dossard manquant</translation>
    </message>
    <message>
        <source>EET</source>
        <translation>TEE</translation>
    </message>
    <message>
        <source>%1 damaged line(s) of the journal were skipped: a calculation was cut short.</source>
        <translation>%1 ligne(s) endommagée(s) du journal ignorée(s) : un calcul a été interrompu.</translation>
    </message>
    <message>
        <source>Load into sheet</source>
        <translation>Charger dans la feuille</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
</context>
</TS>
